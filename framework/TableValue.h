#pragma once

namespace fw {

// One entry of a three-level configuration text ("type_chance_value"): copied, never shared.
struct TableValue {
    int Type = 0;
    float Chance = 0;
    int Value = 0;

    TableValue() = default;
    TableValue(int type, float chance, int value) : Type(type), Chance(chance), Value(value) {}
    bool operator==(const TableValue&) const = default;
};

} // namespace fw
