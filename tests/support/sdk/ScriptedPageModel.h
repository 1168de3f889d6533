#pragma once
#include "sdk/core/SDKViewLifeListener.h"

#include <memory>
#include <utility>
#include <vector>

namespace testsupport {

// A reward-page model double for the board games' counters: put in the place of Model's singleton
// for one test, it answers every Show at once with the life codes scripted for it, in order
// (0 destroyed, 1 failed, 2 hidden, 3 opened, 4 shown), and counts the shows. Model is a page
// model (ScratchCardModel, BubbleModel, FloatModel, PopupBoxModel, ...): every form of its Show that
// ends in Show(listener) reaches the double.
//
//     testsupport::ScriptedPageModel<sdk::BubbleModel> bubble({4, 2});  // shown, then hidden
//     ... five clearings ...
//     EXPECT_EQ(bubble->shows, 1);
template <class Model>
class ScriptedPageModel {
public:
    class Double : public Model {
    public:
        std::vector<int> answers;
        int shows = 0;
        void Show(std::shared_ptr<sdk::SDKViewLifeListener> listener) override {
            ++shows;
            if (!listener) return;
            for (int code : answers) {
                switch (code) {
                    case 0: listener->OnDestroy(); break;
                    case 1: listener->OnFail("scripted"); break;
                    case 2: listener->OnHide(); break;
                    case 3: listener->OnOpen(); break;
                    case 4: listener->OnShow(); break;
                    default: break;
                }
            }
        }
    };

    explicit ScriptedPageModel(std::vector<int> answers = {}) {
        auto model = std::make_unique<Double>();
        model->answers = std::move(answers);
        double_ = model.get();
        Model::SetInstance(std::move(model));
    }
    ~ScriptedPageModel() { Model::SetInstance(nullptr); }
    ScriptedPageModel(const ScriptedPageModel&) = delete;
    ScriptedPageModel& operator=(const ScriptedPageModel&) = delete;

    Double* operator->() const { return double_; }
    Double& operator*() const { return *double_; }

private:
    Double* double_;
};

} // namespace testsupport
