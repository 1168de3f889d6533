#pragma once
#include "engine/core/Result.h"
#include "framework/TableValue.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fw {

// The games' text toolbox: joining and formatting through one shared builder, splitting
// configuration texts on one, two or three separators, clock texts and the score count-up.
// Main thread only: the shared builder and the count-up value are not guarded.
class StringUtils {
public:
    // An item of StringSplit / StringAppendFormat: any value's text, or null.
    class Item {
    public:
        Item(std::nullptr_t) {}
        Item(const char* text) : text_(text ? std::optional<std::string>(text) : std::nullopt) {}
        Item(std::string text) : text_(std::move(text)) {}
        Item(std::string_view text) : text_(std::string(text)) {}
        Item(char c) : text_(std::string(1, c)) {}
        Item(bool value);
        Item(int value);
        Item(long value);
        Item(long long value);
        Item(unsigned value);
        Item(float value);
        Item(double value);
        bool IsNull() const { return !text_; }
        const std::string& Text() const { return *text_; }

    private:
        std::optional<std::string> text_;
    };

    // Joins the items' texts with nothing between them; a null item adds nothing. (It joins,
    // whatever its name says.)
    static std::string StringSplit(std::initializer_list<Item> strs);
    static std::string StringSplit(const std::vector<Item>& strs);
    // Item 0 is a composite format ("{0} / {1}") for the texts of the other items; 2 to 9 items in
    // all, otherwise the empty text. A null item is an error: logged, and the result is empty.
    static std::string StringAppendFormat(std::initializer_list<Item> strs);
    static std::string StringAppendFormat(const std::vector<Item>& strs);

    // `str` split on `separator`, every piece kept ("|5|" is "", "5", ""). A plain loop, not a
    // collection walk, so it leaves isBreak alone and is safe inside a walk's action.
    static std::vector<std::string> Split(std::string_view str, char separator);
    // `str` split on cOne, empty pieces included.
    static std::vector<std::string> StringSplitValue(std::string_view str, char cOne);
    // One integer per piece; a piece that is not a decimal integer (the empty one too) gives 0.
    static std::vector<int> StringSplitIntValue(std::string_view str, char cOne);
    // Split on cOne with empty pieces skipped, each piece split on cTwo.
    static std::vector<std::vector<std::string>> StringSplitValue(std::string_view str, char cOne, char cTwo);
    // As above with every part parsed as a decimal integer; a part that does not parse fails the call.
    static engine::Result<std::vector<std::vector<int>>> StringSplitToIntValue(std::string_view str, char cOne, char cTwo);
    // Split on cOne; in each piece holding sOne, the one character where sOne first begins is
    // removed; pieces left empty are skipped; the rest are split on cTwo.
    static std::vector<std::vector<std::string>> StringSplitValue(std::string_view str, char cOne, char cTwo,
                                                                  std::string_view sOne);
    // Rows on cOne (empty rows skipped), entries on cTwo (empty entries kept, and so fail), fields
    // on cThree: exactly Type (integer), Chance (float), Value (integer).
    static engine::Result<std::vector<std::vector<TableValue>>> StringSplitValue(std::string_view str, char cOne,
                                                                                 char cTwo, char cThree);

    // mm:ss when `flag`, else hh:mm:ss with the hours taken modulo 60 (as the game screens show them).
    static std::string TimeText(int time, bool flag);

    // Counts from totalSun up to sun + totalSun over `time` seconds with the tween package's default
    // ease; `action` hears every value, `action1` the end. One shared value: a second count-up
    // started while one runs writes the same value.
    static void DynamicDigital(float time, int sun, int totalSun, std::function<void(float)> action,
                               std::function<void()> action1);

    static float TotalAdd() { return _totalAdd; }

private:
    static std::string& Builder();
    static inline float _totalAdd = 0;
};

} // namespace fw
