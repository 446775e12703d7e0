/*
 * Turns the operator's form into a checked draft of the configuration and keeps accepted drafts as
 * new versions. ReadDraft starts from the document the form carries, writes the changed fields
 * into it, carries out one add or remove action and then lets Check collect the faults. Publish,
 * Restore and Rollout all end in Keep, which adds a version just when the one the change was made
 * from is still the newest. Documents are held as ordered JSON so their keys keep their order, and
 * are dumped and parsed again into plain JSON wherever the game's own readers need that type.
 */
#include "server/config/ConfigEditor.h"

// Sections: values of the form, the draft, checking, keeping versions, changes.

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <type_traits>

#include "config/ConfigFields.h"
#include "engine/util/Json.h"
#include "server/store/DatabaseError.h"

namespace server {

namespace {

using Json = nlohmann::ordered_json;

// ---- Values of the form ----

std::string_view Trim(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // For "  12 " the first kept character is at 2 and the last at 3, so the length is 3 - 2 + 1 =
    // 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

/// Text areas send their lines with CR LF.
std::string Lines(std::string_view raw) {
    std::string text;
    for (const char c : raw) {
        if (c != '\r') {
            text += c;
        }
    }
    return text;
}

template <class Number>
std::optional<Number> ParseNumber(std::string_view raw) {
    const std::string_view text = Trim(raw);
    Number value{};
    // The whole trimmed text must be the number: "12px", "+5", an empty text and a value out of
    // the type's range are all refused.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<Number>) {
        // std::from_chars accepts "inf" and "nan", which JSON has no way to write.
        if (!std::isfinite(value)) {
            return std::nullopt;
        }
    }
    return value;
}

/// A form value as the field's type; none when it is not one.
template <class T>
std::optional<T> FromForm(std::string_view raw) {
    if constexpr (std::same_as<T, bool>) {
        if (raw == "true" || raw == "false") {
            return raw == "true";
        }
        return std::nullopt;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return ParseNumber<T>(raw);
    } else if constexpr (std::same_as<T, std::string>) {
        return Lines(raw);
    } else if constexpr (std::same_as<T, std::vector<int>>) {
        std::vector<int> values;
        std::string text(raw);
        // Commas become spaces, so "1, 2 3" and "1,,2" are both read; a blank text gives an empty
        // list, and one bad item refuses the whole text.
        for (char& c : text) {
            c = c == ',' ? ' ' : c;
        }
        std::size_t at = 0;
        while ((at = text.find_first_not_of(" \t\r\n", at)) != std::string::npos) {
            const std::size_t end = text.find_first_of(" \t\r\n", at);
            const std::optional<int> value = ParseNumber<int>(std::string_view(text).substr(at, end - at));
            if (!value) {
                return std::nullopt;
            }
            values.push_back(*value);
            // After the last item `end` is npos; searching on from there finds nothing, which ends
            // the loop.
            at = end;
        }
        return values;
    } else {
        static_assert(std::same_as<T, std::vector<std::string>>);
        std::vector<std::string> values;
        const std::string text = Lines(raw);
        // The bound includes text.size(), so the piece after a final line end is pushed as well:
        // "a\nb\n" gives "a", "b" and "", and the last one is taken off below. An empty text gives
        // one empty piece and so an empty list.
        for (std::size_t at = 0; at <= text.size();) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            values.push_back(text.substr(at, end - at));
            at = end + 1;
        }
        if (!values.empty() && values.back().empty()) {
            values.pop_back();  // the last line's end
        }
        return values;
    }
}

/// A value as the document writes it; a float by its shortest text, so 0.174 stays 0.174.
template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        // std::to_chars writes the shortest digits that read back as the same value of this type.
        // Widening a float to double first would bring out its further digits, such as 0.17399999.
        const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        return Json::parse(std::string_view(text, static_cast<std::size_t>(end - text)));
    } else {
        return Json(value);
    }
}

/// Writes the form's value of one field into the object when it differs from what the game
/// reads there now (`current`), or when the object holds a value the game cannot read.
template <class T>
void ApplyValue(const FormData& form, const std::string& name, Json& object, const char* key,
                const T& current, Draft& draft) {
    const std::optional<std::string> raw = form.Get(name);
    // A field the form did not send leaves the document as it is, so a form may carry just some of
    // the fields.
    if (!raw) {
        return;
    }
    const std::optional<T> value = FromForm<T>(*raw);
    if (!value) {
        // The document keeps its old value here; the raw text is remembered under the field's
        // name, and Check uses that name to leave out a second fault for the same field.
        draft.unread[name] = *raw;
        draft.faults.push_back({name, "must be " + config::FieldExpectation<T>()});
        return;
    }
    bool readable = true;
    if (const auto found = object.find(key); found != object.end()) {
        T probe{};
        readable = engine::ReadField(nlohmann::json::object({{key, nlohmann::json::parse(found->dump())}}),
                                     key, probe);
    }
    // A key that is absent stays absent while the form sends the value the game would use anyway,
    // so saving an untouched form adds no keys and shows no changes.
    if (*value != current || !readable) {
        object[key] = ToJson(*value);
    }
}

template <config::ConfigRecord Record>
void ApplyRecord(const FormData& form, const std::string& path, Json& object, Draft& draft) {
    Record current;
    // Read once before any field is written, so each form value is compared with the record as it
    // was on entry.
    config::ReadFields(nlohmann::json::parse(object.dump()), current);
    config::VisitFields(current, [&](const char* key, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        const std::string name = path + "." + key;
        if constexpr (config::kIsRecordList<T>) {
            const auto found = object.find(key);
            if (found == object.end() || !found->is_array()) {
                return;
            }
            // Walks the elements the document has, not the ones the form names: a form value for
            // an index past the end is ignored. The names are built as "configs[0].adConfigs[1]"
            // plus the key, and the index counts non-object elements too.
            for (std::size_t i = 0; i < found->size(); ++i) {
                if ((*found)[i].is_object()) {
                    ApplyRecord<typename T::value_type>(form, name + "[" + std::to_string(i) + "]",
                                                        (*found)[i], draft);
                }
            }
        } else {
            ApplyValue(form, name, object, key, field, draft);
        }
    });
}

// ---- The draft's lists ----

/// The lists of records the form may add to or take from.
const std::set<std::string, std::less<>> kRecordLists = {"configs", "adConfigs", "Urls", "tipPositions"};

/// Follows "configs[0].adConfigs[1]" into the document: the element, or the list when the path
/// ends at a key. Null when the path leads nowhere the form could have named.
Json* Follow(Json& document, std::string_view path, bool createList) {
    // Each round takes one key and the indexes behind it. For "configs[0].adConfigs" the first
    // round enters the list and its element 0 and drops the dot; the second finds "adConfigs", and
    // with nothing left of the path returns that list. An empty path returns the document itself.
    Json* at = &document;
    while (!path.empty()) {
        const std::size_t end = path.find_first_of(".[");
        const std::string key(path.substr(0, end));
        path = end == std::string_view::npos ? std::string_view{} : path.substr(end);
        // The path comes from the form, so each key must be a known list name; this also keeps the
        // indexing below from adding other keys to the document.
        if (!at->is_object() || !kRecordLists.contains(key)) {
            return nullptr;
        }
        if (!at->contains(key)) {
            // A missing list is created just as the last step of an add; a missing list in the
            // middle of the path ends the search.
            if (!createList || !path.empty()) {
                return nullptr;
            }
            (*at)[key] = Json::array();
        }
        at = &(*at)[key];
        if (!at->is_array()) {
            return nullptr;
        }
        while (path.starts_with('[')) {
            const std::size_t close = path.find(']');
            const std::optional<std::size_t> index =
                close == std::string_view::npos ? std::nullopt
                                                : ParseNumber<std::size_t>(path.substr(1, close - 1));
            // A missing bracket, a sign, an empty index or one past the end all end here, before
            // the element is touched.
            if (!index || *index >= at->size()) {
                return nullptr;
            }
            at = &(*at)[*index];
            path.remove_prefix(close + 1);
        }
        if (path.starts_with('.')) {
            path.remove_prefix(1);
        }
    }
    return at;
}

/// A label no entry has yet: "UserB", "UserC", …
std::string FreshLabel(const Json& configs) {
    std::set<std::string> taken;
    for (const Json& entry : configs) {
        if (entry.is_object() && entry.contains("userLabel") && entry["userLabel"].is_string()) {
            taken.insert(entry["userLabel"].get<std::string>());
        }
    }
    // Goes through UserA to UserZ and then User26, User27 and so on; it ends because only finitely
    // many labels are taken.
    for (int n = 0;; ++n) {
        const std::string label =
            n < 26 ? std::string("User") + static_cast<char>('A' + n) : "User" + std::to_string(n);
        if (!taken.contains(label)) {
            return label;
        }
    }
}

// The action reads "add:configs" or "remove:configs[1]". Any other text, the empty one included,
// does nothing, which is the case of a plain save; a path that cannot be followed becomes a fault
// of the draft.
void DoAction(Json& document, std::string_view action, Draft& draft) {
    const bool add = action.starts_with("add:");
    if (!add && !action.starts_with("remove:")) {
        return;
    }
    const std::string_view path = action.substr(add ? 4 : 7);
    if (add) {
        Json* list = Follow(document, path, true);
        // A path ending in a bracket names an element, not a list. An empty path leads to the
        // document itself, which is an object and fails the array test.
        if (list == nullptr || !list->is_array() || path.ends_with(']')) {
            draft.faults.push_back({std::string(path), "is not a list the form can add to"});
            return;
        }
        if (path == "configs" && !list->empty()) {
            // A new bucket starts as a copy of the last one, with no share yet.
            Json entry = list->back();
            entry["userLabel"] = FreshLabel(*list);
            entry["labelRatio"] = 0;
            list->push_back(std::move(entry));
        } else {
            list->push_back(Json::object());
        }
        return;
    }
    // The last bracket splits the list from the element: in "configs[12]" it is at 7 of 11
    // characters, so the list is "configs" and the index text is the 11 - 7 - 2 = 2 characters
    // from 8, "12".
    const std::size_t open = path.rfind('[');
    Json* list = open == std::string_view::npos ? nullptr : Follow(document, path.substr(0, open), false);
    const std::optional<std::size_t> index =
        list == nullptr || !path.ends_with(']')
            ? std::nullopt
            : ParseNumber<std::size_t>(path.substr(open + 1, path.size() - open - 2));
    if (list == nullptr || !list->is_array() || !index || *index >= list->size()) {
        draft.faults.push_back({std::string(path), "is not an element the form can take out"});
        return;
    }
    list->erase(*index);
}

// ---- Changes ----

void Flatten(const Json& value, const std::string& path,
             std::vector<std::pair<std::string, std::string>>& out) {
    if (value.is_object()) {
        for (const auto& [key, element] : value.items()) {
            Flatten(element, path.empty() ? key : path + "." + key, out);
        }
    } else if (value.is_array() && !value.empty() &&
               (value.front().is_object() || value.front().is_array())) {
        // The first element decides: a list that starts with an object or array is split by index,
        // while a list of plain values, or an empty one, is a single entry holding its whole text.
        for (std::size_t i = 0; i < value.size(); ++i) {
            Flatten(value[i], path + "[" + std::to_string(i) + "]", out);
        }
    } else {
        out.emplace_back(path, value.dump());
    }
}

}  // namespace

// ---- The draft ----

Draft ConfigEditor::DraftOf(const ConfigVersion& version) const {
    // The version's id becomes the base, which Keep later compares with the newest version. A
    // document that does not parse is left discarded for Check to report.
    Draft draft;
    draft.base = version.id;
    draft.document = Json::parse(version.document, nullptr, false);
    Check(draft);
    return draft;
}

Draft ConfigEditor::ReadDraft(const FormData& form) const {
    Draft draft;
    // An unreadable base becomes 0, the number used for having no version.
    draft.base = ParseNumber<std::int64_t>(form.Value("base")).value_or(0);
    draft.note = Lines(form.Value("note"));
    // The form carries the whole document, so keys it has no field for survive the edit. When that
    // text is unusable, the stored base version takes its place, or an empty object if there is
    // none.
    draft.document = Json::parse(form.Value("draft"), nullptr, false);
    if (draft.document.is_discarded() || !draft.document.is_object()) {
        const std::optional<ConfigVersion> base =
            store_.Read([&](Records& records) { return records.FindConfigVersion(draft.base); });
        draft.document = base ? Json::parse(base->document, nullptr, false) : Json::object();
    }
    config::TipState& sample = draft.sample;
    const auto readSample = [&](const char* key, auto& value) {
        const std::string name = std::string("sample.") + key;
        if (const std::optional<std::string> raw = form.Get(name)) {
            using T = std::remove_cvref_t<decltype(value)>;
            // A sample value that cannot be read keeps its default without a fault: it feeds the
            // check and is not part of the document.
            value = FromForm<T>(*raw).value_or(value);
        }
    };
    readSample("currentLevel", sample.currentLevel);
    readSample("tipUid", sample.tipUid);
    readSample("interstitialShowCount", sample.interstitialShowCount);
    readSample("rewardShowCount", sample.rewardShowCount);
    readSample("tipShowed", sample.tipShowed);

    Json& document = draft.document;
    bool enableConfigLoader = false;
    // The starting values stand in for a key the document lacks: a form that sends 3 for the
    // timeout then adds nothing.
    float configLoaderTimeout = 3;
    const nlohmann::json plain = nlohmann::json::parse(document.dump());
    engine::ReadField(plain, "enableConfigLoader", enableConfigLoader);
    engine::ReadField(plain, "configLoaderTimeout", configLoaderTimeout);
    ApplyValue(form, "enableConfigLoader", document, "enableConfigLoader", enableConfigLoader, draft);
    ApplyValue(form, "configLoaderTimeout", document, "configLoaderTimeout", configLoaderTimeout, draft);
    if (auto configs = document.find("configs"); configs != document.end() && configs->is_array()) {
        for (std::size_t i = 0; i < configs->size(); ++i) {
            if ((*configs)[i].is_object()) {
                ApplyRecord<config::GameConfig>(form, "configs[" + std::to_string(i) + "]", (*configs)[i],
                                                draft);
            }
        }
    }
    // Must follow the field values, whose names carry the indexes from before the action: taking
    // out configs[0] first would write the values of configs[0] into what had been configs[1].
    DoAction(document, form.Value("action"), draft);
    Check(draft);
    return draft;
}

// ---- Checking ----

void ConfigEditor::Check(Draft& draft) const {
    if (draft.document.is_discarded()) {
        draft.faults.push_back({"", "the kept document is not JSON"});
        return;
    }
    // The document is judged as the game receives it, with this server's group filled in, so an
    // entry kept without `Urls` is not judged by its absence.
    const Json served = documents_.Served(draft.document);
    for (config::ConfigFault& fault :
         config::CheckConfigDocument(nlohmann::json::parse(served.dump()), draft.sample)) {
        if (!draft.unread.contains(fault.path)) {
            draft.faults.push_back(std::move(fault));
        }
    }
}

// ---- Keeping versions ----

Published ConfigEditor::Publish(const Draft& draft) const {
    // Relies on the draft having gone through Check, as DraftOf and ReadDraft see to; nothing is
    // checked again here.
    if (!draft.faults.empty()) {
        return {0,
                "The configuration was not published: the game would not read it as written (see the fields "
                "marked below)."};
    }
    return Keep(draft.document, draft.base, draft.note, 0);
}

Published ConfigEditor::Restore(std::int64_t version, std::int64_t base, const std::string& note) const {
    const std::optional<ConfigVersion> earlier =
        store_.Read([&](Records& records) { return records.FindConfigVersion(version); });
    if (!earlier) {
        return {0, "There is no version " + std::to_string(version) + "."};
    }
    const Json document = Json::parse(earlier->document, nullptr, false);
    // The earlier document is added as a new version on top of the newest, so the versions in
    // between stay. `base` is still the version the operator was looking at, not the one being
    // restored.
    return Keep(document, base, note.empty() ? "Restored version " + std::to_string(version) : note, version);
}

Published ConfigEditor::Rollout(const FormData& form) const {
    const std::int64_t base = ParseNumber<std::int64_t>(form.Value("base")).value_or(0);
    const std::optional<ConfigVersion> from =
        store_.Read([&](Records& records) { return records.FindConfigVersion(base); });
    if (!from) {
        return {0, "There is no version " + std::to_string(base) + "."};
    }
    // Works on the stored base version, not on a document from the form: the shares are the one
    // thing that can change here.
    Json document = Json::parse(from->document, nullptr, false);
    std::string shares;
    if (auto configs = document.find("configs"); configs != document.end() && configs->is_array()) {
        for (std::size_t i = 0; i < configs->size(); ++i) {
            Json& entry = (*configs)[i];
            if (!entry.is_object()) {
                continue;
            }
            config::GameConfig current;
            config::ReadFields(nlohmann::json::parse(entry.dump()), current);
            const std::string name = "share[" + std::to_string(i) + "]";
            const std::optional<int> share = ParseNumber<int>(form.Value(name));
            // An absent field keeps the bucket's share, while one that was sent but is not a whole
            // number, even an empty one, refuses the whole rollout before anything is kept.
            if (form.Get(name) && !share) {
                return {0, "The share of bucket " + current.userLabel + " is not a whole number."};
            }
            if (share && *share != current.labelRatio) {
                entry["labelRatio"] = *share;
            }
            // Names each bucket, changed or not, so the note gives the full split, such as "UserA
            // 80%, UserB 20%".
            shares += (shares.empty() ? "" : ", ") + current.userLabel + " " +
                      std::to_string(share.value_or(current.labelRatio)) + "%";
        }
    }
    const std::vector<config::ConfigFault> faults =
        config::CheckConfigDocument(nlohmann::json::parse(documents_.Served(document).dump()));
    if (!faults.empty()) {
        return {0,
                "The shares were not changed: " + faults.front().path + " " + faults.front().message + "."};
    }
    const std::string note = Lines(form.Value("note"));
    return Keep(document, base, "Rollout: " + shares + (note.empty() ? "" : ". " + note), 0);
}

Published ConfigEditor::Keep(const Json& document, std::int64_t base, std::string note,
                             std::int64_t restoredFrom) const {
    if (document.is_discarded()) {
        return {0, "That version's document is not JSON."};
    }
    try {
        return store_.Write([&](Records& records) -> Published {
            // The newest version is read inside the write transaction and must still be the base;
            // otherwise this change would silently undo what was published in between.
            const std::optional<ConfigVersion> newest = records.NewestConfigVersion();
            if (!newest || newest->id != base) {
                return {0, "Version " + std::to_string(newest ? newest->id : 0) +
                               " was published after the one this change was made from (" +
                               std::to_string(base) +
                               "): nothing was changed. Look at it, then make the change again."};
            }
            ConfigVersion version;
            version.createdMs = nowMillis_();
            version.note = std::move(note);
            version.changes = ChangedPaths(Json::parse(newest->document, nullptr, false), document);
            version.restoredFrom = restoredFrom;
            version.document = document.dump(2);
            // Compared by content, so a draft that puts back the served values adds no version.
            if (version.changes.empty()) {
                return {0, "That is the document served now (version " + std::to_string(newest->id) +
                               "): nothing to publish."};
            }
            // The id of the newest version goes along with the new one; when the store refuses the
            // addition with a DatabaseError, the catch below turns that into an answer.
            return {records.AddConfigVersion(version, newest->id), {}};
        });
    } catch (const DatabaseError&) {
        return {
            0,
            "Another version was published at the same moment: nothing was changed. Look at it, then make "
            "the change again."};
    }
}

std::string ChangedPaths(const Json& before, const Json& after, std::size_t limit) {
    // The lists keep the order of the documents for the output, and the maps made from them serve
    // the lookups. Between {"a":1,"b":2} and {"b":3,"c":4} the result is "b, c, a": changed and
    // added paths first, then the removed ones. Taking out a list element moves the later ones
    // down an index, so their paths can show as changed too.
    std::vector<std::pair<std::string, std::string>> a;
    std::vector<std::pair<std::string, std::string>> b;
    Flatten(before, "", a);
    Flatten(after, "", b);
    const std::map<std::string, std::string> old(a.begin(), a.end());
    const std::map<std::string, std::string> now(b.begin(), b.end());
    std::vector<std::string> changed;
    for (const auto& [path, value] : b) {
        const auto found = old.find(path);
        if (found == old.end() || found->second != value) {
            changed.push_back(path);
        }
    }
    for (const auto& [path, value] : a) {
        if (!now.contains(path)) {
            changed.push_back(path);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < changed.size() && i < limit; ++i) {
        text += (text.empty() ? "" : ", ") + changed[i];
    }
    // With 25 changes and a limit of 20, the text names 20 paths and ends in " and 5 more".
    if (changed.size() > limit) {
        text += " and " + std::to_string(changed.size() - limit) + " more";
    }
    return text;
}

}  // namespace server
