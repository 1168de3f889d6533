#pragma once
#include <nlohmann/json.hpp>

namespace sim {

// The common service's rating configuration of the signed product (POST, empty body). It answers
// from the account; a test sets:
//   "rate_config"   members laid over DefaultRateConfig(); null as the whole value answers without
//                   "data", as the service does for a product it has no configuration for
// "prdId" is always the signed header's.
class RateRoutes {
public:
    static constexpr const char* ConfigPath = "/overseas_common_service/api/score/getByPrdId";

    static nlohmann::json DefaultRateConfig();
};

} // namespace sim
