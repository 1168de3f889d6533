// Which eCPM band holds the new-user envelope back, and how the eCPM is written into the report.
#include "sdk/extends/novice/NoviceTaskModel.h"

#include <gtest/gtest.h>

namespace {

using sdk::JQNewUserAmount;
using sdk::NoviceTaskModel;

JQNewUserAmount Bands(std::vector<sdk::JQNewUserEcpmItem> bands) {
    JQNewUserAmount envelope;
    envelope.ecpmItems = std::move(bands);
    return envelope;
}

TEST(NoviceTaskBands, TheFirstMatchingBandSwitchedOffHoldsTheEnvelopeBack) {
    const JQNewUserAmount split = Bands({{0, 5, 1, 1}, {5, -1, 0, 2}});
    const JQNewUserAmount upTo10 = Bands({{0, 10, 0, 1}});
    const JQNewUserAmount allowedFirst = Bands({{0, -1, 1, 1}, {2, 4, 0, 2}});
    struct Case { const JQNewUserAmount* envelope; double ecpm; int heldBy; };
    const Case cases[] = {
        {&split, 7.5, 2}, {&split, 3, 0}, {&split, 5, 2}, {&split, 0, 0} /* no advert seen yet */,
        {&upTo10, 10, 0} /* the upper bound is not in the band */, {&upTo10, 9.99, 1},
        {&allowedFirst, 3, 2} /* an allowed band does not stop the search */, {&allowedFirst, 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ecpm);
        const auto* band = NoviceTaskModel::HoldingBand(*c.envelope, c.ecpm);
        EXPECT_EQ(band ? band->id : 0, c.heldBy);
    }
    EXPECT_EQ(NoviceTaskModel::HoldingBand(Bands({}), 7), nullptr);
}

TEST(NoviceTaskBands, TheEcpmIsWrittenWithUpToSixDecimals) {
    EXPECT_EQ(NoviceTaskModel::EcpmText(7.5), "7.5");
    EXPECT_EQ(NoviceTaskModel::EcpmText(12), "12");
    EXPECT_EQ(NoviceTaskModel::EcpmText(0.1234567), "0.123457");
    EXPECT_EQ(NoviceTaskModel::EcpmText(0.0000001), "0");
}

} // namespace
