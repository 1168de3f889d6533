#pragma once
#include "sdk/core/ExtendsViewModel.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Behaviour;
}

namespace sdk {

// The question list's model and the one daily limit of support mails that every help page shares:
// five mails per local calendar date, counted when a mail is handed to the device's composer. The
// count and its date are stored, so the limit holds across restarts.
class JQQuestionViewModel : public DEDADUredode::ViewModel<JQQuestionViewModel> {
public:
    static constexpr int MailsPerDay = 5;
    static constexpr float GuardSeconds = 3;

    static int QuestionYear();
    static void SetQuestionYear(int value);
    static int QuestionMonth();
    static void SetQuestionMonth(int value);
    static int QuestionDay();
    static void SetQuestionDay(int value);
    static int QuestionCount();
    static void SetQuestionCount(int value);

    // Whether one more mail may go today; a new date starts the count again.
    static bool CanSendMall();

    // One mail press: the limit's toast, or nothing while `guard` is set, or the mail (guard set and
    // cleared by `host` after GuardSeconds, count raised, mail handed to the device). The guard's
    // reset dies with its host, and so does the guard.
    static void SendMall(engine::Behaviour& host, bool& guard, const std::string& address);

    // The support team's addresses (SDK configuration): question 4 is the payments team's.
    static std::string SupportAddress(int questionIndex);
    static std::string FeedbackAddress();

    // Gated by the extension switch; opens without a request.
    void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
    void ReqStar(std::function<void()>, std::function<void()>) override {}
};

// The answer page's model: it opens while the switch entry of the points mall is on.
class JQAnswerViewModel : public DEDADUredode::ViewModel<JQAnswerViewModel> {
public:
    void Show(std::shared_ptr<SDKViewLifeListener> listener) override;
    void ReqStar(std::function<void()>, std::function<void()>) override {}
};

} // namespace sdk
