#pragma once
// The operator's edits of the served configuration: a draft made from the page's form, checked
// as the game will read it, and kept as a new version; an earlier version brought back as the
// newest; the buckets' shares changed for a staged rollout.
//
// The form names each field by its path in the document, "configs[0].adConfigs[1].appID", the
// same path a fault of the check names. The draft's whole document travels in the form beside
// the fields (so keys the game does not read and the order of keys stay as they were); only a
// field whose value changed is written into it. A version is kept only on top of the one it was
// made from: an edit made from a version that is no longer the newest is refused, whole.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/ConfigCheck.h"
#include "config/TipState.h"
#include "server/config/ConfigDocuments.h"
#include "server/http/FormData.h"
#include "server/store/Store.h"

namespace server {

struct Draft {
    std::int64_t base = 0;            ///< the version it was made from
    nlohmann::ordered_json document;  ///< as it would be kept
    std::string note;
    config::TipState sample;  ///< the player state the tip conditions are previewed for
    /// Form values that are not of their field's type, kept as typed for the form (by path).
    std::map<std::string, std::string> unread;
    /// The form's faults first (values not of their type, an action that names nothing), then the
    /// check's.
    std::vector<config::ConfigFault> faults;
};

/// What publishing a draft, a restore or a rollout came to.
struct Published {
    std::int64_t version = 0;  ///< the new version; 0 when nothing was kept
    std::string refusal;       ///< why not, when nothing was kept
};

class ConfigEditor {
public:
    ConfigEditor(Store& store, const ConfigDocuments& documents, MillisClock nowMillis)
        : store_(store), documents_(documents), nowMillis_(std::move(nowMillis)) {}

    /// A draft of the version, checked, ready for the form.
    [[nodiscard]] Draft DraftOf(const ConfigVersion& version) const;
    /// The draft the form describes, its action done ("add:PATH" adds an element to a list of
    /// records, "remove:PATH" takes one out), and checked.
    [[nodiscard]] Draft ReadDraft(const FormData& form) const;
    /// Keeps the draft as the new version when it has no fault and was made from the newest.
    [[nodiscard]] Published Publish(const Draft& draft) const;
    /// Keeps an earlier version's document, unchanged, as the new newest one.
    [[nodiscard]] Published Restore(std::int64_t version, std::int64_t base, const std::string& note) const;
    /// The newest version with the buckets' shares ("share[0]", "share[1]", …) changed.
    [[nodiscard]] Published Rollout(const FormData& form) const;

private:
    /// Adds the faults the game's reading would find in the draft as it will receive it.
    void Check(Draft& draft) const;
    Published Keep(const nlohmann::ordered_json& document, std::int64_t base, std::string note,
                   std::int64_t restoredFrom) const;

    Store& store_;
    const ConfigDocuments& documents_;
    MillisClock nowMillis_;
};

/// The paths whose values differ between two documents ("configs[0].tipCondition"), at most
/// `limit` of them, then how many more.
[[nodiscard]] std::string ChangedPaths(const nlohmann::ordered_json& before,
                                       const nlohmann::ordered_json& after, std::size_t limit = 8);

}  // namespace server
