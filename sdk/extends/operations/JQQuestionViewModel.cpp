/*
 * Limits and sends the support mails, and opens the question and answer pages. A mail press passes
 * the stored daily count first and the caller's short guard second; only then is the count raised
 * and the mail handed to the platform. The date and count live in PlayerPrefs, whereas the guard
 * is a flag in the calling view. Opening a page checks its switch entry and whether it is already
 * showing, and a refusal is reported to the listener.
 */
#include "sdk/extends/operations/JQQuestionViewModel.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Coroutine.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/core/PlatformUtil.h"
#include "sdk/core/JQToastView.h"
#include "sdk/core/LanguagesTool.h"
#include "sdk/core/SDKConfig.h"

namespace sdk {
namespace {

// A missing key reads as 0, which CanSendMall takes as "no date stored yet" when it is the day.
int Stored(const char* key) { return engine::PlayerPrefs::GetInt(key, 0); }
void Store(const char* key, int value) { engine::PlayerPrefs::SetInt(key, value); }

// Clears the guard after the wait; a host that dies first takes the wait (and the guard) with it.
engine::Coroutine ResetShow(bool* guard) {
    co_await engine::Seconds(JQQuestionViewModel::GuardSeconds);
    *guard = false;
}

// Returns a reference, so the fallback for a missing configuration is static and outlives the
// call.
const SupportMail& Mail() {
    static const SupportMail none;
    const SDKConfig* config = SDKConfig::Instance();
    return config ? config->supportMail : none;
}

} // namespace

int JQQuestionViewModel::QuestionYear() { return Stored("QuestionYear"); }
void JQQuestionViewModel::SetQuestionYear(int value) { Store("QuestionYear", value); }
int JQQuestionViewModel::QuestionMonth() { return Stored("QuestionMonth"); }
void JQQuestionViewModel::SetQuestionMonth(int value) { Store("QuestionMonth", value); }
int JQQuestionViewModel::QuestionDay() { return Stored("QuestionDay"); }
void JQQuestionViewModel::SetQuestionDay(int value) { Store("QuestionDay", value); }
int JQQuestionViewModel::QuestionCount() { return Stored("QuestionCount"); }
void JQQuestionViewModel::SetQuestionCount(int value) { Store("QuestionCount", value); }

// More than a query: on a date other than the stored one it sets the count to 0 and stores today.
// With five mails counted on the 3rd it returns false for the rest of that day; the first call on
// the 4th resets the count and returns true.
bool JQQuestionViewModel::CanSendMall() {
    const engine::DateTime today = engine::Clock::Now();
    if (QuestionDay() != 0 && QuestionYear() == today.year && QuestionMonth() == today.month && QuestionDay() == today.day)
        return QuestionCount() < MailsPerDay;
    SetQuestionCount(0);
    SetQuestionYear(today.year);
    SetQuestionMonth(today.month);
    SetQuestionDay(today.day);
    return true;
}

void JQQuestionViewModel::SendMall(engine::Behaviour& host, bool& guard, const std::string& address) {
    // The limit comes before the guard, so a sixth press right after the fifth mail shows the
    // toast instead of being silently ignored. This call also rolls the date over before the count
    // is raised below.
    if (!CanSendMall()) {
        JQToastView::Show(LanguagesTool::Ins()->GetTextByKey("QuestionToast"), false, 2);
        return;
    }
    if (guard) return;
    guard = true;
    // The coroutine keeps a raw pointer to the guard, so the flag must live as long as the host;
    // the views pass a member of their own.
    host.StartCoroutine(ResetShow(&guard));
    SetQuestionCount(QuestionCount() + 1);
    PlatformUtil::GetInstance()->SendEmail(address, "", LanguagesTool::Ins()->GetTextByKey("email_tips"));
}

std::string JQQuestionViewModel::SupportAddress(int questionIndex) {
    return questionIndex == 4 ? Mail().secondSupport : Mail().support;
}

std::string JQQuestionViewModel::FeedbackAddress() { return Mail().feedback; }

void JQQuestionViewModel::Show(std::shared_ptr<SDKViewLifeListener> target) {
    if (!DEDADUredode::SceneEntrance(ExtendsSceneType::Question) || ViewIsShow(ExtendsSceneType::Question)) {
        FailListener(target);
        return;
    }
    // ShowView takes no arguments, so the listener and scene type are set before it.
    listener = target;
    sceneType = ExtendsSceneType::Question;
    ShowView();
}

void JQAnswerViewModel::Show(std::shared_ptr<SDKViewLifeListener> target) {
    if (!DEDADUredode::SceneEntrance(ExtendsSceneType::PointsMall) || ViewIsShow(ExtendsSceneType::Answer)) {
        FailListener(target);
        return;
    }
    listener = target;
    sceneType = ExtendsSceneType::Answer;
    ShowView();
}

} // namespace sdk
