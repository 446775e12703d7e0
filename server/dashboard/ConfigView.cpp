/*
 * Draws the configuration page from a ConfigPage and changes nothing itself. ConfigBody picks the
 * sections by what the page holds: the notice, the served version, then either the sign-in or the
 * edit form and the rollout, and last the versions. EditForm walks the draft's document, and
 * RecordFields and RecordList call each other to follow nested records down, adding to the path as
 * they go. That path is at once the input's name, the key to the faults and unread texts, and the
 * argument of the add and remove buttons, so the places that build it have to agree.
 */
#include "server/dashboard/ConfigView.h"

// Sections: values as the form writes them, one field, a record's fields, the form, the
// rollout, the versions, the view.

#include <charconv>
#include <map>
#include <type_traits>

#include "config/ConfigFields.h"
#include "engine/util/Json.h"
#include "server/dashboard/Html.h"
#include "server/dashboard/OperatorAccess.h"
#include "server/dashboard/PageFrame.h"

namespace server {

namespace {

using Json = nlohmann::ordered_json;

/// The groups an entry's fields are shown in, by key; the others under "Other fields".
const std::map<std::string, std::string, std::less<>>& Groups() {
    static const std::map<std::string, std::string, std::less<>> groups = [] {
        std::map<std::string, std::string, std::less<>> g;
        const auto put = [&g](const char* group, std::initializer_list<const char*> keys) {
            for (const char* key : keys) {
                g[key] = group;
            }
        };
        put("Bucket", {"userLabel", "labelRatio"});
        put("Tip", {"tipCondition"});
        put("Start-up and modes",
            {"autoEnter", "isReal2048", "showGame", "showGameBtnText", "continueCount", "enableReenterAd"});
        put("Advertising", {"adLoadInterval", "preloadAdBeforeShow", "preloadAdAfterClose",
                            "preloadBeforeCheck", "adConfigs"});
        put("Red packets", {"openCashRed", "successRedPacketInterval", "failedRedPacketInterval",
                            "shooterMinCanShowRedNum", "minCanShowRedNumber", "Urls"});
        put("Reports", {"openErrorReport", "openDataTracker", "openDataTrackerBase"});
        put("Classic mode", {"minSwipeDist", "itemAppearTime", "minSwipSpeed", "oneStepSpeed", "twoStepSpeed",
                             "threeStepSpeed", "mergeChangeSizeWaitDownTime", "mergeChangeSizeDownTime"});
        put("Reserved: no behaviour of the game reads these", {"adOn",
                                                               "debugOn",
                                                               "preloadAdBeforeCheck",
                                                               "showAdBeforePlayLevel",
                                                               "enableTip",
                                                               "adUseTipControl",
                                                               "tipURL",
                                                               "tipApiURL",
                                                               "tipChannel",
                                                               "tipKey",
                                                               "tipPositions",
                                                               "adLoadMaxTime",
                                                               "checkUpdate",
                                                               "updateUrl",
                                                               "enableSplash",
                                                               "splashAdID",
                                                               "interstitialIntervalLevel",
                                                               "OpenPassLevelRed",
                                                               "rateUsByPlayCount",
                                                               "rateUsByRedCount",
                                                               "getCashLimit"});
        return g;
    }();
    return groups;
}

// The order of the groups on the page. RecordFields prints just the groups named here, so a name
// has to match the one in Groups to the letter, or its fields would drop out of the form with no
// error.
constexpr const char* kGroupOrder[] = {
    "Bucket",       "Tip",          "Start-up and modes",
    "Advertising",  "Red packets",  "Reports",
    "Classic mode", "Other fields", "Reserved: no behaviour of the game reads these"};

// ---- Values as the form writes them ----

template <class T>
std::string FormText(const T& value) {
    // bool stands first because it is an arithmetic type too, and would come out of std::to_string
    // as 1 or 0.
    if constexpr (std::same_as<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_floating_point_v<T>) {
        // Without a precision std::to_chars writes the shortest text that reads back as the same
        // value, whatever the locale: 0.1f becomes 0.1 and not 0.100000001, so a field the
        // operator left alone does not look edited. 32 characters are enough for a float or a
        // double.
        char text[32];
        const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
        return std::string(text, static_cast<std::size_t>(end - text));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return value;
    } else if constexpr (std::same_as<T, std::vector<int>>) {
        std::string text;
        for (const int v : value) {
            text += (text.empty() ? "" : ", ") + std::to_string(v);
        }
        return text;
    } else {
        std::string text;
        for (const std::string& line : value) {
            text += line + "\n";
        }
        return text;
    }
}

/// The faults of one path, as a message under its field.
std::string FaultsAt(const Draft& draft, const std::string& path) {
    std::string out;
    for (const config::ConfigFault& fault : draft.faults) {
        // The match is exact, so a fault of a list or of a whole element shows up just where the
        // caller asks for that very path. Faults no field asks for are still in the list at the
        // top of EditForm.
        if (fault.path == path) {
            out += "<span class=\"why\">" + EscapeHtml(fault.message) + "</span>";
        }
    }
    return out;
}

/// "0–49, 60–99" of the draws for which a condition holds.
std::string DrawRanges(const std::bitset<100>& holds) {
    std::string text;
    // start rests on the first draw not looked at yet. With draws 0 to 49 and 60 to 99 true, the
    // first run ends at 49, start goes to 50, steps on to 60 and finds the second run, which gives
    // the two ranges of the example.
    for (int start = 0; start < 100;) {
        if (!holds[static_cast<std::size_t>(start)]) {
            ++start;
            continue;
        }
        int end = start;
        // The bound is tested first, as operator[] of this bitset must not be given 100.
        while (end + 1 < 100 && holds[static_cast<std::size_t>(end + 1)]) {
            ++end;
        }
        text += (text.empty() ? "" : ", ") + std::to_string(start) +
                (end > start ? "–" + std::to_string(end) : "");
        start = end + 1;
    }
    return text;
}

// Tries the condition on the sample player for the 100 draws and words the outcome. The ranges are
// added just for a mixed outcome: with no draw or all 100 true the count already says it, while 50
// of 100 leaves open which 50.
std::string TipPreview(const std::string& condition, const config::TipState& sample) {
    if (condition.empty()) {
        return "<p class=\"preview\">Empty: the game evaluates no condition.</p>";
    }
    try {
        const std::bitset<100> holds = config::TipConditionDraws(condition, sample);
        const std::string count = std::to_string(holds.count());
        return std::string("<p class=\"preview ") + (holds.any() ? "holds" : "fails") +
               "\">For the sample player: true for " + count + " of 100 draws of RAND" +
               (holds.any() && !holds.all() ? " (" + DrawRanges(holds) + ")" : "") + ".</p>";
    } catch (const std::exception&) {
        return {};  // the check's message stands at the field
    }
}

// ---- One field ----

template <class T>
std::string FieldInput(const std::string& name, const T& value, const std::string* unread) {
    const std::string attribute = EscapeHtml(name);
    // A value that could not be read goes back to the page as it was typed, so the operator can
    // correct it instead of finding another value there.
    const std::string text = EscapeHtml(unread != nullptr ? *unread : FormText(value));
    if constexpr (std::same_as<T, bool>) {
        // A cleared checkbox posts nothing, so the hidden input before it supplies false. A ticked
        // one posts both, false and then true, so the reader of the form has to let the later
        // value win. The unread text has no part here; the box follows value.
        return "<span><input type=\"hidden\" name=\"" + attribute +
               "\" value=\"false\"><input type=\"checkbox\" name=\"" + attribute + "\" value=\"true\"" +
               (value ? " checked" : "") + "></span>";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return "<input type=\"text\" inputmode=\"decimal\" name=\"" + attribute + "\" value=\"" + text +
               "\">";
    } else if constexpr (std::same_as<T, std::vector<std::string>>) {
        return "<textarea name=\"" + attribute + "\" rows=\"2\">" + text + "</textarea>";
    } else if constexpr (std::same_as<T, std::string>) {
        if (name.ends_with(".tipCondition")) {
            return "<textarea class=\"condition\" name=\"" + attribute + "\" rows=\"2\">" + text +
                   "</textarea>";
        }
        return "<input type=\"text\" name=\"" + attribute + "\" value=\"" + text + "\">";
    } else {
        return "<input type=\"text\" name=\"" + attribute + "\" value=\"" + text + "\">";
    }
}

// name is the full path, used for the input, the faults and the unread text; key is just the
// label. The default is shown when value differs from fallback, and an empty default is spelled
// out as the word empty so that the hint does not end in nothing.
template <class T>
std::string Field(const Draft& draft, const std::string& name, const char* key, const T& value,
                  const T& fallback, bool wide) {
    const auto unread = draft.unread.find(name);
    const std::string faults = FaultsAt(draft, name);
    return std::string("<label class=\"field") + (wide ? " wide" : "") + (faults.empty() ? "" : " fault") +
           "\"><span class=\"key\">" + key + "<span class=\"type\">" + config::FieldTypeName<T>() +
           "</span></span>" +
           FieldInput(name, value, unread == draft.unread.end() ? nullptr : &unread->second) +
           (value == fallback
                ? std::string()
                : "<span class=\"hint\">default " +
                      (FormText(fallback).empty() ? std::string("empty") : EscapeHtml(FormText(fallback))) +
                      "</span>") +
           faults + "</label>";
}

// ---- A record's fields ----

template <config::ConfigRecord Record>
std::string RecordFields(const Draft& draft, const std::string& path, const Json& object,
                         const std::string& serverUrl);

/// A list of records: one fieldset each, with its own remove button, and an add button.
template <class Element>
std::string RecordList(const Draft& draft, const std::string& name, const char* key, const Json& object,
                       const std::string& serverUrl) {
    const auto found = object.find(key);
    // A key that is missing or holds something other than an array counts as an empty list, so the
    // add button is still drawn.
    const std::size_t count = found != object.end() && found->is_array() ? found->size() : 0;
    const std::string noun = std::string(key) == "adConfigs" ? "network"
                             : std::string(key) == "Urls"    ? "server group"
                                                             : "position";
    std::string out = "<div class=\"field wide\"><span class=\"key\">" + std::string(key) +
                      "<span class=\"type\">" + config::FieldTypeName<std::vector<Element>>() +
                      "</span></span>" + FaultsAt(draft, name);
    if (count == 0 && std::string(key) == "Urls") {
        out += "<span class=\"hint\">None of its own: the game's red packets come from this server (" +
               EscapeHtml(serverUrl) + ").</span>";
    }
    for (std::size_t i = 0; i < count; ++i) {
        // Paths count from 0 and legends from 1: the second element of configs[0].adConfigs has
        // the legend "network 2", its fields start with configs[0].adConfigs[1] and its button
        // sends remove:configs[0].adConfigs[1].
        const std::string at = name + "[" + std::to_string(i) + "]";
        const Json& element = (*found)[i];
        // An element that is not an object has no fields to draw, so its own faults stand there;
        // the remove button comes either way, which gives the operator a way to get rid of it.
        out +=
            "<fieldset><legend>" + EscapeHtml(noun) + " " + std::to_string(i + 1) + "</legend>" +
            (element.is_object() ? RecordFields<Element>(draft, at, element, serverUrl)
                                 : FaultsAt(draft, at)) +
            "<div class=\"actions\"><button class=\"small\" type=\"submit\" name=\"action\" value=\"remove:" +
            EscapeHtml(at) + "\">Remove this " + EscapeHtml(noun) + "</button></div></fieldset>";
    }
    return out +
           "<div class=\"actions\"><button class=\"small\" type=\"submit\" name=\"action\" value=\"add:" +
           EscapeHtml(name) + "\">Add a " + EscapeHtml(noun) + "</button></div></div>";
}

// Shows a record as it is after ReadFields, not as the raw JSON has it, and takes the fields in
// the order VisitFields gives. A GameConfig, the entry itself, is split into groups; a nested
// record comes back as one plain block.
template <config::ConfigRecord Record>
std::string RecordFields(const Draft& draft, const std::string& path, const Json& object,
                         const std::string& serverUrl) {
    Record current;
    // The draft's JSON type keeps the order of keys and nlohmann::json is another type, so the
    // object goes through its text to become one. current starts from the record's defaults, and
    // defaults stays as the untouched copy to compare with.
    config::ReadFields(nlohmann::json::parse(object.dump()), current);
    const Record defaults;
    std::map<std::string, std::string> groups;  // group → fields
    std::string plain;                          // a nested record's fields, in order
    config::VisitFields(current, [&](const char* key, const auto& field) {
        using T = std::remove_cvref_t<decltype(field)>;
        const std::string name = path + "." + key;
        std::string html;
        // The list is drawn from the JSON object and not from the field read, so that elements
        // which are not objects keep their index and can be removed.
        if constexpr (config::kIsRecordList<T>) {
            html = RecordList<typename T::value_type>(draft, name, key, object, serverUrl);
        } else {
            T fallback{};
            // Finds the default of the same field by visiting a second record for the same key.
            // The lambda is compiled for the fields of other types too, where the assignment may
            // not compile, hence the if constexpr on the type.
            config::VisitFields(defaults, [&](const char* k, const auto& d) {
                if constexpr (std::same_as<std::remove_cvref_t<decltype(d)>, T>) {
                    if (std::string_view(k) == key) {
                        fallback = d;
                    }
                }
            });
            const bool wide = std::string_view(key) == "tipCondition";
            html = Field(draft, name, key, field, fallback, wide);
            if constexpr (std::same_as<T, std::string>) {
                if (wide) {
                    html += TipPreview(field, draft.sample);
                }
            }
        }
        if constexpr (std::same_as<Record, config::GameConfig>) {
            const auto group = Groups().find(key);
            // A key that Groups does not know falls under Other fields, so a field newly visited
            // in GameConfig shows up without a change here.
            groups[group == Groups().end() ? "Other fields" : group->second] += html;
        } else {
            plain += html;
        }
    });
    if constexpr (!std::same_as<Record, config::GameConfig>) {
        return "<div class=\"fields\">" + plain + "</div>";
    } else {
        std::string out;
        for (const char* group : kGroupOrder) {
            const auto fields = groups.find(group);
            if (fields == groups.end()) {
                continue;
            }
            // Told by the prefix of the group's name. The fold is visual: inputs in a closed
            // details element are still posted with the form.
            const bool reserved = std::string_view(group).starts_with("Reserved");
            out += std::string(reserved ? "<details><summary>" : "<h3>") + group +
                   (reserved ? "</summary>" : "</h3>") + "<div class=\"fields\">" + fields->second +
                   "</div>" + (reserved ? "</details>" : "");
        }
        return out;
    }
}

// ---- The form ----

std::string Hidden(const char* name, const std::string& value) {
    // The value is escaped because it can be a whole JSON document full of quotes; name goes in as
    // it is and has to be a plain literal.
    return std::string("<input type=\"hidden\" name=\"") + name + "\" value=\"" + EscapeHtml(value) + "\">";
}

std::string SampleFields(const Draft& draft) {
    const config::TipState& s = draft.sample;
    const auto number = [](const char* key, std::int32_t value) {
        return std::string("<label class=\"field\"><span class=\"key\">") + key +
               "<span class=\"type\">int</span></span><input type=\"text\" inputmode=\"numeric\" "
               "name=\"sample." +
               key + "\" value=\"" + std::to_string(value) + "\"></label>";
    };
    return "<fieldset><legend>Sample player for the tip conditions' preview</legend><div class=\"fields\">" +
           number("currentLevel", s.currentLevel) + number("tipUid", s.tipUid) +
           number("interstitialShowCount", s.interstitialShowCount) +
           number("rewardShowCount", s.rewardShowCount) +
           "<label class=\"field\"><span class=\"key\">tipShowed<span "
           "class=\"type\">bool</span></span><span><input "
           "type=\"hidden\" name=\"sample.tipShowed\" value=\"false\"><input type=\"checkbox\" "
           "name=\"sample.tipShowed\" "
           "value=\"true\"" +
           (s.tipShowed ? " checked" : "") + "></span></label></div></fieldset>";
}

std::string EditForm(const ConfigPage& page) {
    const Draft& draft = *page.draft;
    const Json& document = draft.document;
    std::string faults;
    // Lists the draft's faults together, in the order the draft holds them, including the ones
    // whose path has no field on the page. An empty path stands for the document as a whole.
    for (const config::ConfigFault& fault : draft.faults) {
        faults += "<li><code>" + EscapeHtml(fault.path.empty() ? "the document" : fault.path) + "</code> " +
                  EscapeHtml(fault.message) + "</li>";
    }
    // These starting values have to equal the fallbacks given to Field below; if they drifted
    // apart, a key absent from the document would be shown with a default hint, as though it had
    // been set.
    bool enableConfigLoader = false;
    float configLoaderTimeout = 3;
    const nlohmann::json plain = nlohmann::json::parse(document.dump());
    engine::ReadField(plain, "enableConfigLoader", enableConfigLoader);
    engine::ReadField(plain, "configLoaderTimeout", configLoaderTimeout);
    std::string entries;
    if (const auto configs = document.find("configs"); configs != document.end() && configs->is_array()) {
        for (std::size_t i = 0; i < configs->size(); ++i) {
            const std::string path = "configs[" + std::to_string(i) + "]";
            const Json& entry = (*configs)[i];
            std::string label = "entry " + std::to_string(i + 1);
            // An object is read to name its bucket and share in the legend, such as Bucket B ·
            // 20%. Anything else is called by its position, entry 2 for index 1, and gets its
            // faults and a remove button but no fields.
            if (entry.is_object()) {
                config::GameConfig read;
                config::ReadFields(nlohmann::json::parse(entry.dump()), read);
                label = "Bucket " + read.userLabel + " · " + std::to_string(read.labelRatio) + "%";
            }
            entries +=
                "<fieldset class=\"entry\"><legend>" + EscapeHtml(label) + "</legend>" +
                FaultsAt(draft, path) +
                (entry.is_object() ? RecordFields<config::GameConfig>(draft, path, entry, page.publicUrl)
                                   : "") +
                "<div class=\"actions\"><button class=\"small\" type=\"submit\" name=\"action\" "
                "value=\"remove:" +
                EscapeHtml(path) + "\">Remove this bucket</button></div></fieldset>";
        }
    }
    // Enter in a text field fires the form's first submit button, so a check button comes ahead of
    // the remove buttons; without it Enter could take a record out. Beside the fields go the
    // version the draft was made from and the whole document, from which the next request can
    // rebuild the draft.
    return Panel(
        "edit", "Edit the configuration",
        "The served document's entries as the game reads them, each field with its type; a change is "
        "checked as the game would read it before it is published as a new version",
        "<form method=\"post\" action=\"/dashboard/config\" id=\"config-form\">"
        "<button class=\"default\" type=\"submit\" name=\"action\" value=\"check\" tabindex=\"-1\" "
        "aria-hidden=\"true\">Check</button>" +
            Hidden(OperatorAccess::kFormKeyField, page.formKey) + Hidden("base", std::to_string(draft.base)) +
            Hidden("draft", document.dump()) +
            (faults.empty() ? std::string()
                            : "<div class=\"notice bad\" id=\"faults\">The game would not read this "
                              "configuration as written:<ul>" +
                                  faults + "</ul></div>") +
            SampleFields(draft) + "<fieldset><legend>The document</legend><div class=\"fields\">" +
            Field(draft, "enableConfigLoader", "enableConfigLoader", enableConfigLoader, false, false) +
            Field(draft, "configLoaderTimeout", "configLoaderTimeout", configLoaderTimeout, 3.0f, false) +
            "</div></fieldset>" + entries +
            "<div class=\"actions\"><button class=\"small\" type=\"submit\" name=\"action\" "
            "value=\"add:configs\">Add a bucket</button></div>"
            "<div class=\"actions\"><label class=\"field note\"><span class=\"key\">Note for this "
            "version</span><input type=\"text\" name=\"note\" value=\"" +
            EscapeHtml(draft.note) +
            "\" placeholder=\"what changes and why\"></label></div><div class=\"actions\">"
            "<button type=\"submit\" name=\"action\" value=\"check\">Check and preview</button>"
            "<button class=\"primary\" type=\"submit\" name=\"action\" value=\"publish\">Publish as a new "
            "version</button><span class=\"note\">Made from version " +
            std::to_string(draft.base) + "</span></div></form>");
}

// ---- The rollout ----

std::string RolloutForm(const ConfigPage& page) {
    // The false asks the parser for a discarded value instead of an exception when the text is not
    // JSON; is_object is then false and the section is left out. The served document is read and
    // not the draft, so edits still in the form do not mix with the shares.
    const Json document = Json::parse(page.served->document, nullptr, false);
    const auto configs = document.is_object() ? document.find("configs") : document.end();
    if (configs == document.end() || !configs->is_array()) {
        return {};
    }
    std::string fields;
    for (std::size_t i = 0; i < configs->size(); ++i) {
        // An entry that is not an object keeps the defaults and is still drawn, so that the number
        // in share[i] stays the entry's place in configs: a third bucket holding 20 points becomes
        // share[2] with the value 20.
        config::GameConfig entry;
        if ((*configs)[i].is_object()) {
            config::ReadFields(nlohmann::json::parse((*configs)[i].dump()), entry);
        }
        fields += "<label class=\"field\"><span class=\"key\">" + EscapeHtml(entry.userLabel) +
                  "<span class=\"type\">labelRatio, points of 100</span></span><input type=\"text\" "
                  "inputmode=\"numeric\" name=\"share[" +
                  std::to_string(i) + "]\" value=\"" + std::to_string(entry.labelRatio) + "\"></label>";
    }
    return Panel(
        "rollout", "Staged rollout",
        "The share of new players each bucket draws (players keep the bucket they have); the shares add up "
        "to 100",
        "<form method=\"post\" action=\"/dashboard/config/rollout\">" +
            Hidden(OperatorAccess::kFormKeyField, page.formKey) +
            Hidden("base", std::to_string(page.served->id)) + "<div class=\"fields\">" + fields +
            "<label class=\"field wide\"><span class=\"key\">Note</span><input type=\"text\" name=\"note\" "
            "placeholder=\"why\"></label></div><div class=\"actions\"><button class=\"primary\" "
            "type=\"submit\">Publish the shares</button></div></form>");
}

// ---- The versions ----

std::string VersionsTable(const ConfigPage& page) {
    std::string rows;
    for (const ConfigVersion& v : page.versions) {
        const bool newest = page.served && v.id == page.served->id;
        std::string restore;
        if (newest) {
            restore = "<span class=\"note\">served now</span>";
        } else if (page.signedIn) {
            // Each older row has a form of its own, which works because the table stands outside
            // the edit form: HTML does not allow one form inside another. version names the
            // document to bring back, and base the version served when the page was drawn.
            restore = "<form method=\"post\" action=\"/dashboard/config/restore\">" +
                      Hidden(OperatorAccess::kFormKeyField, page.formKey) +
                      Hidden("version", std::to_string(v.id)) +
                      Hidden("base", std::to_string(page.served ? page.served->id : 0)) +
                      "<button class=\"small\" type=\"submit\">Restore</button></form>";
        }
        rows += "<tr id=\"version-" + std::to_string(v.id) + "\">" + Cell(std::to_string(v.id), "num") +
                Cell(FormatUtcMinute(v.createdMs), "when") + "<td>" + EscapeHtml(v.note) +
                (v.restoredFrom > 0
                     ? " <span class=\"note\">(restored from " + std::to_string(v.restoredFrom) + ")</span>"
                     : "") +
                "<details><summary>Document</summary><pre>" + EscapeHtml(v.document) +
                "</pre></details></td>" + Cell(v.changes.empty() ? "—" : v.changes, "mono") + "<td>" +
                restore + "</td></tr>";
    }
    return Panel(
        "versions", "Versions", "Newest first; restoring one publishes its document again, exactly as it was",
        Table("<th class=\"num\">Version</th><th>Published</th><th>Note</th><th>Changed</th><th></th>",
              rows));
}

std::string SignIn() {
    // The hidden username input gives a password manager an account name to keep the token under;
    // having no name attribute, it is not posted.
    return Panel(
        "sign-in", "Sign in to change the configuration",
        "With the operator's token that twofold-server printed when it started (or its --admin-token)",
        "<form method=\"post\" action=\"/dashboard/signin\" class=\"actions\"><input type=\"text\" "
        "autocomplete=\"username\" value=\"operator\" hidden readonly><label class=\"field\"><span "
        "class=\"key\">Operator's token</span><input type=\"password\" name=\"token\" "
        "autocomplete=\"current-password\"></label><button class=\"primary\" type=\"submit\">Sign "
        "in</button></form>");
}

}  // namespace

std::string ConfigBody(const ConfigPage& page) {
    std::string body;
    // The notice goes first so that it appears with each of the returns below.
    if (!page.notice.empty()) {
        body += std::string("<p class=\"notice ") + (page.noticeGood ? "good" : "bad") + "\" id=\"notice\">" +
                EscapeHtml(page.notice) + "</p>";
    }
    // Has to come before the code that dereferences served, here and in RolloutForm.
    if (!page.served) {
        return body + Panel("served", "Served now", "", Empty("No configuration is kept yet."));
    }
    const ConfigVersion& v = *page.served;
    body += Panel("served", "Served now: version " + std::to_string(v.id),
                  "Published " + FormatUtcMinute(v.createdMs) + " UTC · " + v.note +
                      " · the game takes it the next time it loads its configuration",
                  "<details><summary>The document as /config answers it</summary><pre class=\"json\">" +
                      EscapeHtml(page.servedText) + "</pre></details>");
    if (!page.signedIn) {
        return body + SignIn() + VersionsTable(page);
    }
    body +=
        "<form method=\"post\" action=\"/dashboard/signout\" class=\"actions\">" +
        Hidden(OperatorAccess::kFormKeyField, page.formKey) +
        "<span class=\"note\">Signed in as the operator.</span><button class=\"small\" type=\"submit\">Sign "
        "out</button></form>";
    // The draft may be null even when signed in, and then the edit form is left out while the
    // rollout and the versions stay. EditForm dereferences it without a test of its own.
    return body + (page.draft != nullptr ? EditForm(page) : std::string()) + RolloutForm(page) +
           VersionsTable(page);
}

}  // namespace server
