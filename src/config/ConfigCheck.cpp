/*
 * Reads a configuration document into the game's own record types and collects what is wrong as
 * pairs of path and message. CheckConfigDocument tests the outer shape first, and a fault there
 * ends the check; later faults are noted and the check goes on. Each object entry passes through
 * Checker::Read, which fills a record while judging types and key spelling, and then through
 * CheckEntry, which judges the values in that record, so the order matters. Labels and ratios are
 * compared across the entries. TipConditionDraws doubles as a check, because a condition that
 * cannot be evaluated throws.
 */
#include "config/ConfigCheck.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <type_traits>

#include "config/ConfigFields.h"
#include "engine/log/Log.h"

namespace config {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The parameter is an unsigned char because tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Appends to a list owned by the caller, which must outlive the checker. Read calls itself for
// nested records and extends the path at each level, as in "configs[0].adConfigs[1].adID".
class Checker {
public:
    explicit Checker(std::vector<ConfigFault>& faults) : faults_(faults) {}

    void Fault(std::string path, std::string message) {
        faults_.push_back({std::move(path), std::move(message)});
    }

    /// Reads an object into the record, noting every key whose value the record cannot take.
    template <ConfigRecord Record>
    void Read(const nlohmann::json& object, const std::string& path, Record& record) {
        std::set<std::string> known;
        VisitFields(record, [&](const char* key, auto& field) {
            known.insert(Lower(key));
            using T = std::remove_cvref_t<decltype(field)>;
            const auto found = object.find(key);
            if (found == object.end()) {
                // An absent key is no fault: the field keeps its default. This return ends the
                // visit of one field, not the whole Read.
                return;
            }
            const std::string where = path + "." + key;
            if constexpr (kIsRecordList<T>) {
                if (!found->is_array()) {
                    Fault(where, "must be " + FieldExpectation<T>());
                    return;
                }
                // One default record per JSON element keeps the indexes equal, so a later fault in
                // elements[2] names the document's own [2]. An element that is not an object stays
                // a default record.
                T elements(found->size());
                for (std::size_t i = 0; i < found->size(); ++i) {
                    const std::string at = where + "[" + std::to_string(i) + "]";
                    if ((*found)[i].is_object()) {
                        Read((*found)[i], at, elements[i]);
                    } else {
                        Fault(at, "must be an object");
                    }
                }
                field = std::move(elements);
            } else if (!engine::ReadField(object, key, field)) {
                Fault(where, "must be " + FieldExpectation<T>());
            }
        });
        // A second pass, over the document's keys this time, because the first looks up only exact
        // names and would miss a misspelled one.
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            std::string spelled;
            VisitFields(record, [&](const char* name, auto&) {
                // Equal without case but not exactly: "labelratio" is reported with "labelRatio"
                // as its spelling, while an unrelated key such as "note" passes.
                if (Lower(name) == Lower(key) && key != name) {
                    spelled = name;
                }
            });
            if (!spelled.empty()) {
                Fault(path + "." + key, "is not read by the game: the key is spelled " + spelled);
            }
        }
    }

private:
    std::vector<ConfigFault>& faults_;
};

/// An http(s) address, or a path on the game's own server ("/"), as the game resolves them.
bool IsServerAddress(const std::string& url) {
    if (url.empty() || url.find_first_of(" \t\r\n") != std::string::npos) {
        return false;
    }
    if (url.front() == '/') {
        // "/" and "/a" pass; "//host" does not, since two slashes begin the name of another host.
        return url.size() == 1 || url[1] != '/';
    }
    const std::size_t scheme = url.find("://");
    return scheme != std::string::npos &&
           (url.compare(0, scheme, "http") == 0 || url.compare(0, scheme, "https") == 0) &&
           url.size() > scheme + 3;
}

// Works on the record after Read, so a default left by an absent key is judged like a written
// value.
void CheckEntry(Checker& check, const GameConfig& entry, const std::string& path, const TipState& sample) {
    if (entry.labelRatio < 0 || entry.labelRatio > 100) {
        check.Fault(path + ".labelRatio", "must lie within 0 to 100 (points out of 100)");
    }
    if (entry.showGame.size() < 2) {
        // The values are looked at only once the count is right. Further entries are allowed, but
        // they too must be 0 or 1.
        check.Fault(path + ".showGame", "needs two entries: the classic mode's and the shooter's");
    } else if (std::any_of(entry.showGame.begin(), entry.showGame.end(),
                           [](int v) { return v != 0 && v != 1; })) {
        check.Fault(path + ".showGame", "holds 1 (shown) or 0 (hidden) for each mode");
    }
    if (entry.showGameBtnText.size() < 2) {
        check.Fault(path + ".showGameBtnText", "needs two captions: the classic mode's and the shooter's");
    }
    for (std::size_t i = 0; i < entry.adConfigs.size(); ++i) {
        if (entry.adConfigs[i].adID.empty()) {
            check.Fault(path + ".adConfigs[" + std::to_string(i) + "].adID",
                        "must name the advertising network");
        }
    }
    if (entry.openCashRed) {
        if (entry.Urls.empty()) {
            check.Fault(path + ".Urls", "needs a red-packet server group while openCashRed is on");
        }
        for (std::size_t i = 0; i < entry.Urls.size(); ++i) {
            const std::vector<std::string>& urls = entry.Urls[i].urls;
            // all_of is true for an empty list, so a group without addresses needs its own test.
            if (urls.empty() || !std::all_of(urls.begin(), urls.end(), IsServerAddress)) {
                check.Fault(
                    path + ".Urls[" + std::to_string(i) + "].urls",
                    "needs one or more http:// or https:// addresses, or paths on the game's server (/…)");
            }
        }
    }
    // An empty condition is not evaluated. For others only the exception counts: a condition that
    // holds for no draw is not a fault.
    if (!entry.tipCondition.empty()) {
        try {
            (void)TipConditionDraws(entry.tipCondition, sample);
        } catch (const std::exception& refused) {
            check.Fault(path + ".tipCondition", refused.what());
        }
    }
}

}  // namespace

std::vector<ConfigFault> CheckConfigDocument(const nlohmann::json& document, const TipState& sample) {
    std::vector<ConfigFault> faults;
    Checker check(faults);
    if (!document.is_object()) {
        check.Fault("", "the document must be a JSON object");
        return faults;
    }
    const auto configs = document.find("configs");
    if (configs == document.end() || !configs->is_array() || configs->empty()) {
        check.Fault("configs", "must hold at least one entry");
        return faults;
    }
    // These two only give ReadField the types to test against; their values are not used
    // afterwards.
    bool enableConfigLoader = false;
    float configLoaderTimeout = 3;
    if (!engine::ReadField(document, "enableConfigLoader", enableConfigLoader)) {
        check.Fault("enableConfigLoader", "must be " + FieldExpectation<bool>());
    }
    if (!engine::ReadField(document, "configLoaderTimeout", configLoaderTimeout)) {
        check.Fault("configLoaderTimeout", "must be " + FieldExpectation<float>());
    }
    std::set<std::string> labels;
    // 64 bits wide because ratios outside 0 to 100 are added as well: two of 2000000000 would
    // overflow a 32-bit int.
    std::int64_t ratios = 0;
    for (std::size_t i = 0; i < configs->size(); ++i) {
        const std::string path = "configs[" + std::to_string(i) + "]";
        const nlohmann::json& object = (*configs)[i];
        if (!object.is_object()) {
            check.Fault(path, "must be an object (the game would read no entry at all)");
            // A skipped entry adds no ratio, so the total below may be reported as well.
            continue;
        }
        // A new record for each entry, so that no value carries over from the one before.
        GameConfig entry;
        check.Read(object, path, entry);
        CheckEntry(check, entry, path, sample);
        if (entry.userLabel.empty()) {
            // An empty label never enters the set, so several of them are each reported as empty
            // and not as repeats.
            check.Fault(path + ".userLabel",
                        "must name the bucket (an empty label matches every new player)");
        } else if (!labels.insert(entry.userLabel).second) {
            check.Fault(path + ".userLabel", "\"" + entry.userLabel + "\" names an earlier bucket too");
        }
        ratios += entry.labelRatio;
    }
    // Entries of 60 and 30 give 90 and a fault; 150 and -50 give 100, and only their ranges are
    // reported.
    if (ratios != 100) {
        check.Fault("configs",
                    "the buckets' labelRatio values add up to " + std::to_string(ratios) + ", not 100");
    }
    return faults;
}

std::bitset<100> TipConditionDraws(std::string_view condition, const TipState& state) {
    engine::Log quiet;
    quiet.SetEcho(false);
    // Taken once, since only the draw changes between evaluations.
    const EvalUtils::Values values = state.Values();
    std::bitset<100> holds;
    for (std::int32_t rand = 0; rand < 100; ++rand) {
        // Bit n is the result for draw n: a condition true below 30 sets bits 0 to 29. An
        // exception leaves the function at the first draw that raises it, without a partial
        // result.
        holds[static_cast<std::size_t>(rand)] = EvalUtils::EvalExpression(condition, values, quiet, rand);
    }
    return holds;
}

}  // namespace config
