#pragma once
#include "engine/core/Log.h"
#include "engine/text/Json.h"
#include "sdk/core/FrameConst.h"
#include "sdk/core/HeaderUtils.h"
#include "sdk/core/SDKGaming.h"
#include "sdk/core/SDKTool.h"
#include "sdk/core/ServerEnvelope.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace sdk {

// One POST to the game service whose answer's `data` is read as `Answer`, run on the SDK host
// object, for the models of the sign-in page and the turntable. Exactly one of the two actions
// runs: `done` with the record of an answer of code 0, `failed` with a text for the log (the
// transport's failure, the server's refusal, an answer that cannot be read). Nothing runs once
// `alive` has expired (the model was forgotten while the request ran).
template <class Answer>
void PostGameService(const std::string& path, std::string body, std::weak_ptr<int> alive,
                     std::function<void(Answer)> done, std::function<void(const std::string&)> failed) {
    SDKGaming* host = SDKGaming::instance.Get();
    if (!host) {
        failed("no SDK host object");
        return;
    }
    HeaderUtils::ChangeHeader();
    host->StartCoroutine(SDKTool::SendPostRequest(
        FrameConst::ServerHost() + path, std::move(body),
        [alive, done, failed](const std::string& text) {
            if (alive.expired()) return;
            auto reply = ServerEnvelope::Read(text);
            if (!reply) return failed(reply.error());
            if (!reply->Ok()) return failed("code " + std::to_string(reply->code) + ": " + reply->msg);
            auto answer = engine::json::FromJson<Answer>(reply->DataObject());
            if (!answer) return failed(answer.error());
            done(std::move(*answer));
        },
        [alive, failed](const std::string& error) {
            if (!alive.expired()) failed(error);
        }));
}

// A page model's show: the page's content from the game service, then the page. The loading page
// stays up while the request runs. `keep` takes the answer and gives "" when it kept it, else why
// the page cannot show it; the page then opens unless a second show opened it meanwhile. Exactly
// one of `success` and `fail` runs (either may be empty); `failed` hears why a show failed.
template <class Answer, class Model>
void ShowWithAnswer(Model* model, const std::string& path, std::weak_ptr<int> alive,
                    std::function<std::string(Answer&)> keep, std::function<void()> success, std::function<void()> fail,
                    std::function<void(const std::string&)> failed) {
    auto failing = [fail, failed](const std::string& why) {
        if (!why.empty()) failed(why);
        if (fail) fail();
    };
    model->ShowLoading();
    PostGameService<Answer>(
        path, model->GetReqParam(), std::move(alive),
        [model, keep, success, failing](Answer answer) {
            model->HideLoading();
            if (std::string why = keep(answer); !why.empty()) return failing(why);
            if (model->ViewIsShow(model->sceneType)) return failing("");
            model->ShowView();
            if (success) success();
        },
        [model, failing](const std::string& error) {
            model->HideLoading();
            failing(error);
        });
}

} // namespace sdk
