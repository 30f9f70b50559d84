# Read by ctest after the discovered tests: the longest ones start first (ctest starts a test of
# higher COST earlier), so that on a cold run, which has no timings of its own yet, they do not
# start last and run on alone after the rest. The figures are rough seconds in the sanitized
# build; only their order counts. A name that is gone is passed over.
set(casino_test_costs
    [=[PcRunTest.TheReadmesDemoCommandsWorkAsWritten]=] 210
    [=[PcRunTest.TheLobbysBarAndPanelsAreLabelledReadableAndOnTheStage]=] 180
    [=[PcRunTest.TheDemoLogsInThroughTheLoginScreenAndEntersAGameFromTheLobby]=] 120
    [=[PcRunTest.ADemoRoadWithAMissingModuleSaysHowFarItGot]=] 110
    [=[PcRunTest.TheDemoPlaysThroughAPackageShownAboveIt]=] 85
    [=[Phones/PcStoreKillTest.AStorePurchaseKilledBeforeItsShipmentIsAnsweredIsCreditedOnce/"android"]=] 60
    [=[Phones/PcStoreKillTest.AStorePurchaseKilledBeforeItsShipmentIsAnsweredIsCreditedOnce/"ios"]=] 60
    [=[Phones/PcStoreKillTest.AKilledShipmentIsShippedAgainAndCreditedOnce/"android"]=] 55
    [=[Phones/PcStoreKillTest.AKilledShipmentIsShippedAgainAndCreditedOnce/"ios"]=] 55
    [=[ZoneRaceClock.ItWrapsAtMidnightAndResyncsAfter21600PlusASeededDraw]=] 50
    [=[PcRunTest.AsAPhoneTheLobbysRecoveryShipsTheDemosPurchaseFirst]=] 45
    [=[PcRunTest.PingSecondsSetsTheKeepAliveInterval]=] 20
    [=[PcRunTest.EveryControlOfTheLoginScreenIsLabelledAndOnTheStage]=] 15)
while(casino_test_costs)
  list(POP_FRONT casino_test_costs name cost)
  set_tests_properties("${name}" PROPERTIES COST ${cost})
endwhile()
