// The one place where credentials are taken out of texts that leave the program's memory: debug
// lines, the console, report texts and what they quote of the kept lines and packets. It masks the
// text value of every JSON member named as a credential (the name as the JSON reader decodes it,
// escapes and all), also where that JSON stands escaped inside a string member.
// It does not understand other forms; callers write those with "***" themselves.
#pragma once

#include <string>
#include <string_view>

namespace bc {

// The member names whose text values are masked (compared without regard to case).
inline constexpr std::string_view kSecretMembers[] = {
    "one_time_pass", "encrypted_session_key", "password",    "udidpassword",
    "accesstoken",   "access_token",          "session_key", "sessionkeyhash",
    // the phone services' credentials: device UID, push, Facebook, Apple and Line sign-ins
    "suidkey", "sdeviceudid", "udid", "registerid", "spnregisterid", "seasypushtoken", "token",
    "stoken", "idtoken", "sidentitytoken", "authorisationcode", "authorizationcode",
    "sauthorizationcode", "userid", "suserid", "suser", "email", "semail", "sbusinessdata",
    // the Facebook profile's id and picture, the push record's token, the bank's password
    // texts and the store's receipt
    "sid", "spictureurl", "sdata", "password_hint", "password_scrumbled", "transactionreceipt"};

// True when `name` is one of the credential member names above (compared without regard to
// case), for callers that write a record in another form than JSON.
bool IsSecretMember(std::string_view name);

// The text with each credential member's value replaced by "***".
std::string RedactSecrets(std::string_view text);
// The same, appended to `out` (callers that extend the line afterwards reserve once).
void RedactSecretsInto(std::string& out, std::string_view text);

// Installs RedactSecrets as the console's filter, so every console line is covered.
void InstallConsoleRedaction();

}  // namespace bc
