#pragma once
#include <string>

namespace sdk {

// The wallet apps the Brazilian and Philippine pages lead the player to: their package ids, the
// store page and the wallet's web page. Settings of the asset "WithdrawWallets"; a missing or
// unreadable asset keeps these defaults.
struct WithdrawWallets {
    std::string pagBankPackage = "com.example.pagbank";
    std::string storeHost = "https://store.example.com";
    std::string lazadaPackage = "com.example.lazada";
    std::string lazadaWalletUrl = "https://wallet.example.com/wallet/my-wallet?spm=withdraw";

    template <class V> void Json(V& v) {
        v("pagBankPackage", pagBankPackage); v("storeHost", storeHost); v("lazadaPackage", lazadaPackage);
        v("lazadaWalletUrl", lazadaWalletUrl);
    }

    static WithdrawWallets Load();
    // The store's details page of the PagBank app.
    std::string PagBankStorePage() const { return storeHost + "/store/apps/details?id=" + pagBankPackage; }
};

} // namespace sdk
