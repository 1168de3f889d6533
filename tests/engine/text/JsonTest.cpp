/*
 * Checks how records are read from JSON and written to it. Each record lists its members once, in
 * a Json template that hands a visitor each name with a reference to the field, and this one list
 * serves both directions. Parse goes from text to a record and Serialize back, while FromJson and
 * ToJson do the same with a JSON value in between. Failures come back as an error text that the
 * tests compare, with the member's path or the byte position.
 */
#include "engine/text/Json.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using engine::json::FromJson;
using engine::json::Parse;
using engine::json::ParseValue;
using engine::json::Serialize;
using engine::json::ToJson;

// Written as its number, not its name. The gap between 0 and 2 keeps the value distinct from a
// mere position in the list.
enum class State { Idle = 0, Playing = 2 };

// The defaults of coin and tags are deliberately not empty, so a member that was skipped can be
// told from one that was reset.
struct AccountDto {
    std::string userId;
    int coin = 7;
    std::vector<std::string> tags{"default"};
    std::optional<double> rate;
    State state = State::Idle;
    // The order of these calls is the order of members in the written text.
    template <class V> void Json(V& v) { v("userId", userId); v("coin", coin); v("tags", tags); v("rate", rate); v("state", state); }
};

struct Item {
    std::string name;
    int count = 0;
    template <class V> void Json(V& v) { v("name", name); v("count", count); }
};

struct Page {
    std::vector<Item> items;
    std::map<std::string, int> totals;
    template <class V> void Json(V& v) { v("items", items); v("totals", totals); }
};

// Wraps a record of another type, so error paths and nesting are tested through more than one
// level.
template <class T>
struct Reply {
    int code = 0;
    std::string msg;
    T data;
    template <class V> void Json(V& v) { v("code", code); v("msg", msg); v("data", data); }
};

// Covers signed and unsigned fields of several widths. Error texts call these types sbyte, uint,
// long and ulong.
struct Ints {
    std::int8_t small = 0;
    std::uint32_t count = 0;
    std::int64_t big = 0;
    std::uint64_t huge = 0;
    template <class V> void Json(V& v) { v("small", small); v("count", count); v("big", big); v("huge", huge); }
};

struct Floats {
    float f = 0;
    double d = 0;
    template <class V> void Json(V& v) { v("f", f); v("d", d); }
};

struct Mixed {
    float ratio = 0.1f;
    bool on = true;
    // The braces build an object here, because the inner pair starts with a string; {1, 2} does
    // not and becomes an array.
    nlohmann::json extra = {{"k", {1, 2}}};
    // Listed with b first on purpose: std::map sorts its keys, so the output has a before b.
    std::map<std::string, std::optional<int>> slots{{"b", std::nullopt}, {"a", 1}};
    // The elements of std::vector<bool> are proxies, not bool references, so a generic loop over
    // elements by reference does not fit it.
    std::vector<bool> flags{true, false};
    template <class V> void Json(V& v) { v("ratio", ratio); v("on", on); v("extra", extra); v("slots", slots); v("flags", flags); }
};

struct Envelope {
    int code = 0;
    // Kept as a raw JSON value, so it takes any shape without a declared type.
    nlohmann::json data;
    template <class V> void Json(V& v) { v("code", code); v("data", data); }
};

TEST(Json, ReadingKeepsDefaultsForMissingAndNullAndIgnoresUnknownMembers) {
    // Here coin is missing and tags is null, and both keep their defaults, while the unknown
    // member extra is passed over with its nested content.
    auto account = Parse<AccountDto>(R"({"userId":"u1","tags":null,"rate":1.5,"state":2,"extra":{"deep":[1,2]}})");
    ASSERT_TRUE(account) << account.error();
    EXPECT_EQ(account->userId, "u1");
    EXPECT_EQ(account->coin, 7);
    EXPECT_EQ(account->tags, std::vector<std::string>{"default"});
    EXPECT_EQ(account->rate, 1.5);
    EXPECT_EQ(account->state, State::Playing);

    // A present array replaces the default rather than adding to it; a null element is a default element.
    auto page = Parse<Page>(R"({"items":[{"name":"a","count":2},null,{"name":"c"}],"totals":{"gold":3}})");
    ASSERT_TRUE(page) << page.error();
    ASSERT_EQ(page->items.size(), 3u);
    EXPECT_EQ(page->items[0].count, 2);
    EXPECT_EQ(page->items[1].name, "");
    EXPECT_EQ(page->items[2].name, "c");
    EXPECT_EQ(page->totals.at("gold"), 3);
}

TEST(Json, TypeMismatchIsAFailureNamingThePath) {
    struct Case { const char* text; const char* error; };
    // The path joins member names with dots and puts array indexes in brackets; a failure at the
    // root has no prefix. In the second case the two empty objects are valid items, so the first
    // bad element is index 2.
    const Case cases[] = {
        {R"({"code":"200"})", "code: expected int, got string"},
        {R"({"data":{"items":[{},{},{"name":5}]}})", "data.items[2].name: expected string, got number"},
        {R"({"data":{"totals":{"gold":true}}})", "data.totals.gold: expected int, got bool"},
        {R"({"data":{"items":{}}})", "data.items: expected array, got object"},
        {R"({"data":[]})", "data: expected object, got array"},
        {R"([])", "expected object, got array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto reply = Parse<Reply<Page>>(c.text);
        ASSERT_FALSE(reply);
        EXPECT_EQ(reply.error(), c.error);
    }
}

TEST(Json, IntegersTakeWholeNumbersWithinTheirRange) {
    // 5.0 is accepted for an integer because it has no fractional part. The other values sit at
    // the very ends of their types.
    auto ok = Parse<Ints>(R"({"small":-128,"count":5.0,"big":-9223372036854775808,"huge":18446744073709551615})");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->small, -128);
    EXPECT_EQ(ok->count, 5u);
    EXPECT_EQ(ok->big, INT64_MIN);
    EXPECT_EQ(ok->huge, UINT64_MAX);

    struct Case { const char* text; const char* error; };
    // A fraction is a type mismatch, while a whole number that does not fit is a range error, even
    // when written as 1e19 or -1.0. 9223372036854775808 is one above the largest long, though it
    // would fit an unsigned one.
    const Case cases[] = {
        {R"({"small":128})", "small: 128 is out of range for sbyte"},
        {R"({"count":-1})", "count: -1 is out of range for uint"},
        {R"({"count":1.5})", "count: expected uint, got number 1.5"},
        {R"({"big":9223372036854775808})", "big: 9223372036854775808 is out of range for long"},
        {R"({"big":1e19})", "big: 1e+19 is out of range for long"},
        {R"({"huge":-1.0})", "huge: -1.0 is out of range for ulong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto ints = Parse<Ints>(c.text);
        ASSERT_FALSE(ints);
        EXPECT_EQ(ints.error(), c.error);
    }
}

TEST(Json, FloatsTakeAnyNumberAndRefuseWhatTheyCannotHold) {
    auto ok = Parse<Floats>(R"({"f":3,"d":-2.5e-3})");
    ASSERT_TRUE(ok) << ok.error();
    EXPECT_EQ(ok->f, 3.0f);
    EXPECT_EQ(ok->d, -2.5e-3);
    // 1e39 fits a double but not a float, and it is refused instead of becoming infinity.
    EXPECT_EQ(Parse<Floats>(R"({"f":1e39})").error(), "f: 1e+39 is out of range for float");
    EXPECT_EQ(Parse<Floats>(R"({"d":"1"})").error(), "d: expected double, got string");
}

TEST(Json, MalformedTextIsAFailureWithItsPosition) {
    struct Case { const char* text; const char* start; };
    // Bytes count from 1. In the third case the object ends at byte 10 and the word starts at 12;
    // "tr" could still begin "true", so the error falls on the "a" at byte 14. A number too large
    // for a double is reported without a position.
    const Case cases[] = {
        {R"({"a":1,x})", "malformed JSON at byte 8: syntax error while parsing object key"},
        {"", "malformed JSON at byte 1: "},
        {R"({"code":1} trailing)", "malformed JSON at byte 14: "},
        {R"({"code":1e400})", "malformed JSON: number overflow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto reply = Parse<Reply<Page>>(c.text);
        ASSERT_FALSE(reply);
        // A prefix test, because the rest of the message is the parser's own wording.
        EXPECT_EQ(reply.error().rfind(c.start, 0), 0u) << reply.error();
        EXPECT_FALSE(ParseValue(c.text));
    }
}

TEST(Json, NestingDeeperThanTheLimitIsAFailureNotAStackOverflow) {
    // Builds balanced arrays: a depth of 3 gives "[[[]]]".
    auto nested = [](int depth) {
        return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
    };
    // The limit itself still passes. One more level fails at its opening bracket, and 300000
    // levels give the same message, so reading stops there and does not go on to the end.
    ASSERT_TRUE(ParseValue(nested(engine::json::kMaxDepth)));
    const std::string tooDeep = "malformed JSON at byte 257: nested deeper than 256 levels";
    EXPECT_EQ(ParseValue(nested(engine::json::kMaxDepth + 1)).error(), tooDeep);
    EXPECT_EQ(engine::json::ParseOrderedValue(nested(300000)).error(), tooDeep);
    // The text before the brackets is 17 bytes long and its object is level 1. That leaves 255
    // levels for arrays, so the 256th bracket fails, at byte 17 + 256 = 273.
    EXPECT_EQ(Parse<Reply<Page>>(R"({"code":0,"data":)" + nested(300000) + "}").error(),
              "malformed JSON at byte 273: nested deeper than 256 levels");
    // Brackets inside strings are text, not nesting.
    auto quoted = ParseValue("[\"" + std::string(1000, '[') + "\\\"{\"]");
    ASSERT_TRUE(quoted) << quoted.error();
    // 1000 brackets, the escaped quote and the brace make 1002 characters. The escaped quote must
    // not end the string, or the brace would count as nesting.
    EXPECT_EQ((*quoted)[0].get<std::string>().size(), 1002u);
}

TEST(Json, WritingKeepsDeclarationOrderAndEveryMember) {
    // rate is left unset, so it has to appear as null instead of being left out.
    AccountDto account;
    account.userId = "u\"1";
    account.tags = {"a", "b"};
    account.state = State::Playing;
    EXPECT_EQ(Serialize(account), R"({"userId":"u\"1","coin":7,"tags":["a","b"],"rate":null,"state":2})");

    // A float is written as its own shortest text, not as the double it widens to.
    EXPECT_EQ(Serialize(Mixed{}), R"({"ratio":0.1,"on":true,"extra":{"k":[1,2]},"slots":{"a":1,"b":null},"flags":[true,false]})");
    EXPECT_EQ(ToJson(Mixed{})["extra"]["k"][1], 2);
}

TEST(Json, WrittenRecordsReadBackTheSame) {
    Reply<Page> reply;
    reply.code = -3;
    reply.msg = "\xE9\x87\x91\xE5\xB8\x81 ok";
    reply.data.items = {{"first", 1}, {"second", 2}};
    reply.data.totals = {{"gold", 10}};
    auto back = Parse<Reply<Page>>(Serialize(reply));
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->msg, reply.msg);
    ASSERT_EQ(back->data.items.size(), 2u);
    EXPECT_EQ(back->data.items[1].name, "second");
    EXPECT_EQ(back->data.totals, reply.data.totals);

    // The same record goes through a JSON value without becoming text, which covers the second
    // route.
    auto fromValue = FromJson<Reply<Page>>(ToJson(reply));
    ASSERT_TRUE(fromValue) << fromValue.error();
    EXPECT_EQ(fromValue->code, -3);
}

TEST(Json, RawMembersAndBrokenTextStaySafe) {
    auto envelope = Parse<Envelope>(R"({"code":1,"data":{"list":[1,"two",null]}})");
    ASSERT_TRUE(envelope) << envelope.error();
    EXPECT_EQ(envelope->data["list"][1], "two");

    // Text that is not UTF-8 is written with replacement characters instead of throwing.
    Item item{"bad \xFF byte", 1};
    // The lone byte FF becomes EF BF BD, the UTF-8 form of U+FFFD, and the text around it is kept.
    EXPECT_EQ(Serialize(item), "{\"name\":\"bad \xEF\xBF\xBD byte\",\"count\":1}");
}

} // namespace
