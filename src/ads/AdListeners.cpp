/*
 * Delivers advert outcomes to the caller's callbacks, logging each notice first whether or not
 * anyone listens. A callback runs only when its slot has a target and the listener's owner, if it
 * named one, still exists. Errors are passed on separately because they carry a message as well.
 */
#include "ads/AdListeners.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/util/Format.h"

namespace ads {

ListenerOwner::ListenerOwner(engine::Engine& engine, const engine::Object* owner)
    : log_(engine.log()),
      owned_(owner != nullptr),
      life_(owner != nullptr ? owner->LifeToken() : std::weak_ptr<const void>{}) {}

bool ListenerOwner::Reachable(std::string_view listener, std::string_view operation,
                              const std::string& codeID) const {
    // An empty weak_ptr also counts as expired, so owned_ is needed to tell a listener without an
    // owner, which stays reachable, from one whose owner was destroyed.
    if (owned_ && life_.expired()) {
        log_.Debug(
            engine::Format("{0} {1} dropped, its owner is gone codeID:{2}", listener, operation, codeID));
        return false;
    }
    return true;
}

void AdShowListener::Invoke(std::string_view operation, const TTListenerParams1& slot,
                            const std::string& codeID) {
    owner_.log().Debug(engine::Format("AdShowListener {0} codeID:{1}", operation, codeID));
    if (slot && owner_.Reachable("AdShowListener", operation, codeID)) {
        slot(codeID);
    }
}

void AdShowListener::Closed(std::string_view operation, const TTListenerParams1& slot,
                            const std::string& codeID) {
    // The follow-up stays outside Invoke and its owner check. onError does not come through here,
    // so a failed show does not run afterCloseListener.
    Invoke(operation, slot, codeID);
    if (afterCloseListener) {
        afterCloseListener(codeID);
    }
}

void AdShowListener::onError(const std::string& codeID, const std::string& message) {
    owner_.log().Debug(engine::Format("AdShowListener onError codeID:{0}, message:{1}", codeID, message));
    if (onErrorListener && owner_.Reachable("AdShowListener", "onError", codeID)) {
        onErrorListener(codeID, message);
    }
}

void AdLoadListener::onSuccess(const std::string& codeID) {
    owner_.log().Debug(engine::Format("AdLoadListener onSuccess codeID:{0}", codeID));
    if (onSuccessListener && owner_.Reachable("AdLoadListener", "onSuccess", codeID)) {
        onSuccessListener(codeID);
    }
}

void AdLoadListener::onError(const std::string& codeID, const std::string& message) {
    owner_.log().Debug(engine::Format("AdLoadListener onError codeID:{0}, message:{1}", codeID, message));
    if (onErrorListener && owner_.Reachable("AdLoadListener", "onError", codeID)) {
        onErrorListener(codeID, message);
    }
}

}  // namespace ads
