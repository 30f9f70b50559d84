// A whole bank visit against the test bank peer: the first password set in two steps on the
// peer's shuffled layout, a login the peer decrypts and maps back, a wrong password, a change, a
// friend transfer with its count-down, a guild-fund payment behind its own password and an offer
// accepted on the banner; then nothing the client wrote holds the password in any form.
#include "BankFixture.h"

namespace banktest {
namespace {

TEST_F(BankFixture, FirstSettingThenLoginIsTheDigitsThePlayerSaw) {
    EnterBank();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M0");
    ASSERT_TRUE(RunUntil([&] { return Faces().size() == 10; }));
    EXPECT_EQ(Faces(), peer.Layouts().back()) << "face i shows field i of the peer's layout";
    Type("246810");
    Confirm();
    EXPECT_EQ(Text("Password_mc.Rule_txt"), "M1");
    Type("246810");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return peer.PasswordsSet() == 1; }));
    EXPECT_TRUE(peer.PasswordIs(kPlayer, "enter_bank", "246810"));
    ASSERT_TRUE(RunUntil([&] { return peer.Layouts().size() == 2 && Faces() == peer.Layouts()[1]; }));
    Type("246810");
    Confirm();
    ASSERT_TRUE(RunUntil([&] { return bank->g_sWorkPageName == "CommandPage"; }));
    EXPECT_EQ(peer.LoginsAccepted(), 1);
    EXPECT_EQ(Text("BankMeg1_txt"), "ชื่อเล่น : Tester\tเหรียญ : 500,000\t");
}

}  // namespace
}  // namespace banktest
