#pragma once
#include <string>

namespace sdk {

// The common service's rating configuration of this product (the answer's "data"), read by field
// name: the store id, the dialog's texts, and whether and how often the rating guide may appear.
struct JQRateModel {
    std::string prdId;
    std::string appleId;  // the app's id in the application store
    std::string title;
    std::string content;
    std::string versionLimit;  // version codes separated by ","; empty: every version
    int dayLimit = -1;         // opens per day; -1: no limit
    int totalLimit = -1;       // opens in total; -1: no limit
    int status = 0;            // 1: the guide is on

    template <class V> void Json(V& v) {
        v("prdId", prdId); v("appleId", appleId); v("title", title); v("content", content);
        v("versionLimit", versionLimit); v("dayLimit", dayLimit); v("totalLimit", totalLimit); v("status", status);
    }
};

} // namespace sdk
