// The framework's shared state, reset around every test of a program that links the framework.
#include "tests/support/SharedState.h"

#include "framework/ColliderMessage.h"
#include "framework/EventCenter.h"
#include "framework/EventDispatcher.h"
#include "framework/LanguageChecker.h"
#include "framework/LanguageList.h"
#include "framework/LanguageManager.h"
#include "framework/LoadUtils.h"
#include "framework/MonoEventComponent.h"
#include "framework/PrefabManager.h"
#include "framework/UtilsCollections.h"

namespace {

void ResetFramework() {
    fw::EventDispatcher::notifications.clear();
    fw::EventCenter::notifications.clear();
    // Assigning a fresh object through inst() resets the fields but keeps the singleton at its
    // address, so a reference taken earlier still points at it.
    fw::LanguageManager::inst() = fw::LanguageManager();
    fw::LanguageChecker::inst() = fw::LanguageChecker();
    fw::LanguageList::ResetForTests();
    fw::PrefabManager::Prefabs.clear();
    fw::LoadUtils::cacheImage.clear();
    fw::LoadUtils::loadingImage.clear();
    fw::MonoEventComponent::CanUseClick = true;
    // These hooks are static, so one left set would outlive its test and could call into objects
    // that are gone.
    fw::MonoEventComponent::CanControl = nullptr;
    fw::MonoEventComponent::OnClickGo = nullptr;
    fw::MonoEventComponent::OnDownGo = nullptr;
    fw::MonoEventComponent::OnUpGo = nullptr;
    fw::MonoEventComponent::OnEnterGo = nullptr;
    fw::ColliderMessage::messageType = fw::ColliderMessage::MessageType::None;
    fw::UtilsCollections::isBreak = false;
}

const testsupport::LayerReset frameworkReset(1, ResetFramework);

} // namespace
