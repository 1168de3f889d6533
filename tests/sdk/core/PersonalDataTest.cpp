/*
 * Checks which names count as personal and how a log text is masked by them. A name is cut into
 * words and compared word by word; the masking then replaces the values that follow such names in
 * JSON members and URL parameters, leaving the rest of the text unchanged, character for
 * character.
 */
#include "sdk/core/PersonalData.h"

#include <gtest/gtest.h>

namespace {

using sdk::PersonalData;

TEST(PersonalData, NamesAreSplitIntoWordsAndAnyWordOfTheListMakesThemPersonal) {
    // Words end at a capital, an underscore or a dash, and letter case is ignored: "walletNumber"
    // gives wallet and number.
    for (const char* key : {"email", "EMAIL", "userEmail", "walletNumber", "phone_no", "accountName", "redeemCode",
                            "name", "bank-account", "inviteCode"})
        EXPECT_TRUE(PersonalData::IsPersonal(key)) << key;
    // Only whole words count: "codex" and "names" merely contain code and name, so they are not
    // personal.
    for (const char* key : {"amount", "withdrawType", "prdId", "placement", "currency", "codex", "names", ""})
        EXPECT_FALSE(PersonalData::IsPersonal(key)) << key;
}

TEST(PersonalData, MasksTheValuesOfPersonalMembersAndParametersAndNothingElse) {
    struct Case { const char* text; const char* masked; };
    // Numbers are masked into a quoted "***", yet "code":0 stays while "code":"7731" is masked.
    // Null and objects are left alone, an escaped quote does not end a value, and "email" as a
    // list entry is no member name. A URL value ends at "&", a space or the end of the text. A
    // string that never closes stays unchanged.
    const Case cases[] = {
        {R"({"data": {"email": "ana@example.org", "amount": 5}})", R"({"data": {"email": "***", "amount": 5}})"},
        {R"({"walletNumber":"0812345678","phone" : 628123456789})", R"({"walletNumber":"***","phone" : "***"})"},
        {R"({"accountName":"Ana \"A\" Lima","list":["email","x"]})", R"({"accountName":"***","list":["email","x"]})"},
        {R"({"code":0,"msg":"ok","data":{"redeemCode":"AB12"}})", R"({"code":0,"msg":"ok","data":{"redeemCode":"***"}})"},
        {R"({"code":"7731"})", R"({"code":"***"})"},
        {R"({"email":null,"wallet":{"id":3}})", R"({"email":null,"wallet":{"id":3}})"},
        {"GET https://h/x?email=ana%40example.org&amount=5 ,返回结果=ok", "GET https://h/x?email=***&amount=5 ,返回结果=ok"},
        {"https://h/x?a=1&phone=0812", "https://h/x?a=1&phone=***"},
        {"plain text with an email ana@example.org", "plain text with an email ana@example.org"},
        {R"(broken {"email": "ana@exa)", R"(broken {"email": "ana@exa)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PersonalData::Mask(c.text), c.masked);
    }
}

} // namespace
