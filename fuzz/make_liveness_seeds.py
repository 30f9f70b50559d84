#!/usr/bin/env python3
"""Writes the fuzz seeds that stand for rows of the liveness tables whose input starts with
selector bytes (which step or packet, which page or state), so that they can be read and
written again here. Run from the repository root: python3 fuzz/make_liveness_seeds.py

A row whose server sends nothing is a seed that hands the screen no answer (a packet without a
name or a notice that answers nothing), so that the clock runs past every watch as the row does.
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(harness, name, head, body):
    folder = os.path.join(ROOT, harness)
    os.makedirs(folder, exist_ok=True)
    if body is None:
        body = "null"
    if not isinstance(body, (bytes, str)):
        body = json.dumps(body, ensure_ascii=False, separators=(",", ":"))
    if isinstance(body, str):
        body = body.encode("utf-8")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(bytes(head) + body)


# ---- the store: step + 5 * how the web answers + 20 * phone + 40 * entry ---------------------
STEP = {"ids": 0, "transaction": 1, "shipment": 2, "phone-products": 3, "purchase": 4}
WEB = {"body": 0, "refusal": 1, "reset": 2, "silence": 3}


def store(name, step, body="", web="body", phone="android", source="Lobby"):
    selector = STEP[step] + 5 * WEB[web] + 20 * (phone == "ios") + 40 * (source != "Lobby")
    # The phone store's answers are records: a text among them is a JSON text too.
    if step in ("phone-products", "purchase"):
        body = json.dumps(body, ensure_ascii=False, separators=(",", ":"))
    write("StoreReplies", name, [selector], body)


def store_seeds():
    folder = os.path.join(ROOT, "StoreReplies")
    # The reader-only seeds of before carried no selector byte: they are written again below.
    for old in os.listdir(folder) if os.path.isdir(folder) else []:
        os.remove(os.path.join(folder, old))
    store("products", "ids", {"product_list": [{"id": 101, "name": "n"}], "mbr_info": "m",
                              "public_key": ""})
    store("transaction-id-zero", "transaction",
          {"status": 200, "data": {"transactionId": "0"}, "message": "none"})
    store("shipment-credited-and-more", "shipment",
          {"status": "200", "data": {"successTransactionId": ["OP1", 2], "coin": 5000000000,
                                     "point": 1}})
    store("product-ids-reset", "ids", web="reset")
    store("product-ids-no-reply", "ids", web="silence")
    store("product-ids-not-json", "ids", "<html>")
    store("product-ids-without-list", "ids", {"status": 200})
    store("partner-product-ids-refused-stays-in-the-store", "ids", web="reset",
          source="TELEP_Mobile")
    store("product-details-failed", "phone-products", "failed")
    store("product-details-only-invalid", "phone-products", "invalid")
    store("no-product-known", "phone-products", [])
    store("transaction-reset", "transaction", web="reset")
    store("transaction-no-reply", "transaction", web="silence")
    store("transaction-not-json", "transaction", "nope")
    store("transaction-without-id", "transaction", {"status": 200, "data": {}})
    store("transaction-refused", "transaction",
          {"status": 500, "data": {}, "message": "sold out"})
    store("transaction-refused-by-the-web", "transaction",
          {"status": 500, "data": {}, "message": "sold out"}, web="refusal")
    store("purchase-failed", "purchase", ["purchasing", "failed"])
    store("purchase-cancelled", "purchase", [{"fail": {"code": "1"}}])
    store("purchase-already-owned", "purchase", [{"fail": {"code": "7"}}])
    store("purchase-never-ends", "purchase", ["purchasing"])
    store("purchase-never-ends-on-an-iphone", "purchase", ["purchasing"], phone="ios")
    store("purchased-beside-purchasing", "purchase", [["purchased", "purchasing"]])
    store("purchase-deferred", "purchase", ["deferred"], phone="ios")
    store("shipment-reset", "shipment", web="reset")
    store("shipment-no-reply", "shipment", web="silence")
    store("shipment-not-json", "shipment", "{")
    store("shipment-for-another-transaction", "shipment",
          {"status": 200, "data": {"successTransactionId": ["OP99"], "coin": 5, "point": 0}})
    store("shipment-refused", "shipment", {"status": 403, "data": {}, "message": "not yours"})
    store("shipment-without-coins", "shipment",
          {"status": 200, "data": {"successTransactionId": ["OP1"]}})
    store("shipment-on-an-iphone-refused", "shipment",
          {"status": 403, "data": {}, "message": "not yours"}, phone="ios")


# ---- the packet harnesses' rows of no answer --------------------------------------------------
def no_answer_seeds():
    # Race zone: the fourth pick keeps the packet's own (absent) name.
    write("RaceZonePackets", "enter_row_no_answer", [3], {})
    # Race table: the match, the stake, the player list and the coupon unanswered.
    write("RaceTablePackets", "row_no_answer", [13], {})
    # Dice table: the snapshot not yet applied and never sent.
    write("DiceTablePackets", "snapshot_no_reply", [0, 15], {})
    # Bank: the player's tab, and no reply to what the page asked.
    write("BankScreenPackets", "no-reply", [4], "NameListPage")
    # Bank: the entry's answers (the ninth pick), null for none, false for the connection closing.
    refused = json.dumps({"result": -1, "reason": json.dumps({"th": "closed", "en": "closed"})})
    write("BankScreenPackets", "enter-refused", [8], {"result": refused})
    write("BankScreenPackets", "enter-result-not-json", [8], {"result": "{result: "})
    write("BankScreenPackets", "enter-no-reply", [8], None)
    write("BankScreenPackets", "enter-connection-closed", [8], False)
    # Social talk: on the channel page and on the talk page, nothing of the window's asks.
    write("SocialTalkPackets", "liveness-channel-none", [0, 19], {})
    write("SocialTalkPackets", "liveness-talk-none", [2, 19], {})
    # Social window: a status notice (no list) on the friend, guild and rank pages.
    write("SocialWindowPackets", "friend-list-no-reply", [3, 0], {})
    write("SocialWindowPackets", "guild-list-no-reply", [3, 1], {})
    write("SocialWindowPackets", "rank-list-no-reply", [3, 2], {})


# ---- the poker table's requests: sit, stand, leave, buy-in, gift and player information ------
# The first byte 3: the table info applied and sent, the hand idle; 7 adds the side features'
# packets (the player information). The second picks the reply's name.
SIT, BUY_IN, STAND, LEAVE, GIFT = 10, 14, 15, 2, 8
PLAYER_INFO = 1


def result(code, reason=""):
    return json.dumps({"result": code, "reason": json.dumps({"th": reason})})


def me(hst_id=0, seat=3):
    return json.dumps({"seat_id": seat, "status": "SIT_PLAYING", "hst_id": hst_id,
                       "nickname": "me", "money_in_pocket": 100000, "money_in_table": 2000})


def poker_table_seeds():
    def seed(name, pick, body, head=3):
        write("PokerTablePackets", "request_" + name, [head, pick], body)

    seed("sit_refused", SIT, {"result": result(-1, "seat taken"), "self": me()})
    seed("sit_refused_for_coins", SIT, {"result": result(-107, "no coins"), "self": me()})
    seed("sit_result_not_json", SIT, {"result": "{not json", "self": me()})
    seed("sit_without_self", SIT, {"result": result(0)})
    seed("sit_for_another_player", SIT, {"result": result(0), "self": me(hst_id=4242, seat=5)})
    seed("sit_no_reply", 37, {})
    seed("buy_in_refused", BUY_IN, {"result": result(-1, "closed"), "self": me()})
    seed("buy_in_refused_for_coins", BUY_IN, {"result": result(-107, "no coins")})
    seed("buy_in_result_not_json", BUY_IN, {"result": "[", "self": me()})
    seed("buy_in_without_self", BUY_IN, {"result": result(0)})
    seed("buy_in_seat_out_of_the_table", BUY_IN, {"result": result(0), "self": me(seat=99)})
    seed("stand_refused", STAND, {"result": result(-1, "in a hand")})
    seed("stand_result_not_json", STAND, {"result": "not json"})
    seed("stand_money_not_a_number", STAND, {"result": result(0), "money_in_pocket": "x"})
    seed("leave_reason_not_json", LEAVE, {"table_id": 1, "reason": "{", "leave_type": 2})
    seed("leave_for_another_table", LEAVE,
         {"table_id": 999, "reason": result(-1, "bye"), "leave_type": 1})
    seed("leave_without_type", LEAVE, {"reason": result(-1, "bye")})
    seed("gift_refused", GIFT, {"result": result(-1, "no gifts"), "target_hst_id": 0})
    seed("gift_result_not_json", GIFT, {"result": "{", "target_hst_id": 0})
    seed("gift_without_target", GIFT, {"result": result(0), "gift_price": [[1, 2]]})
    seed("player_info_without_id", PLAYER_INFO, {"player_score": "{}"}, head=7)
    seed("player_info_for_nobody_seated", PLAYER_INFO,
         {"hst_id": 4242, "player_score": "{}"}, head=7)
    seed("player_info_score_not_json", PLAYER_INFO, {"hst_id": 0, "player_score": "{"}, head=7)


if __name__ == "__main__":
    store_seeds()
    no_answer_seeds()
    poker_table_seeds()
