// The chat record: the one text form in which a chat line reaches the views that draw it, fields
// joined by "<orb|>" (8 fields: channel, name, date and message, each with its colour; 4 in the
// short form of the banners' mood line). Fields taken from players are written with the
// delimiter in them defused, so a player's text never cuts a record or chooses its colours.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lobby_screens::chat_record {

inline constexpr std::string_view kDelimiter = "<orb|>";
// What a delimiter inside a player's text becomes: the bar full-width.
inline constexpr std::string_view kDefusedDelimiter = "<orb｜>";

// The record's fields in order; a record without delimiter is one field.
std::vector<std::string> Split(std::string_view sRecord);
// A field by position; empty when the record is shorter.
std::string Field(const std::vector<std::string>& aFields, size_t iIndex);
// A colour field read as a number: hexadecimal after "0x", else its leading decimal digits;
// 0 (black) when it holds none.
uint32_t ReadColor(std::string_view sField);
// A player's text with every delimiter in it defused.
std::string Defuse(std::string_view sText);

// The records of the guild chat's rows.
std::string DateRecord(std::string_view sText);
std::string SystemRecord(std::string_view sTime, std::string_view sText);
std::string TextRecord(std::string_view sNickname, std::string_view sTime, std::string_view sText);

}  // namespace lobby_screens::chat_record
