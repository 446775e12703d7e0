/*
 * Turns a panel's JSON document into the element lists that GameShow animates. LoadPanelAnimation
 * loads the document and calls ReadList once per list; ReadList resolves the element and its
 * timing, then lets a small lambda read the values that differ by kind. Bad entries are skipped
 * one by one, so the rest of the panel still animates.
 */
#include "ui/panels/PanelAnimation.h"

#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/util/Json.h"
#include "ui/panels/GameShow.h"

namespace ui {

namespace {

/// [x, y, z] (missing components stay 0); none when the value is no array of numbers.
std::optional<engine::Vec3> ReadVec3(const nlohmann::json& value) {
    // Shorter arrays are filled up with zeros: [0, -1900] gives (0, -1900, 0) and [] gives the
    // zero vector. Four or more components are refused, which also keeps the index within v.
    if (!value.is_array() || value.size() > 3) {
        return std::nullopt;
    }
    float v[3] = {0, 0, 0};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) {
            return std::nullopt;
        }
        v[i] = value[i].get<float>();
    }
    return engine::Vec3{v[0], v[1], v[2]};
}

// Exactly four numbers are needed; unlike a vector, a colour without its alpha is refused as a
// whole, and the caller falls back to white.
std::optional<engine::Color> ReadColor(const nlohmann::json& value) {
    if (!value.is_array() || value.size() != 4) {
        return std::nullopt;
    }
    float v[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number()) {
            return std::nullopt;
        }
        v[i] = value[i].get<float>();
    }
    return engine::Color{v[0], v[1], v[2], v[3]};
}

template <class Element, class ReadValues>
void ReadList(GameShow& panel, const nlohmann::json& document, const char* key, std::vector<Element>& list,
              ReadValues readValues) {
    const auto found = document.find(key);
    if (found == document.end() || !found->is_array()) {
        return;
    }
    for (const nlohmann::json& entry : *found) {
        // The value readers call json::value, which throws on anything but an object, so other
        // entries have to be dropped here.
        if (!entry.is_object()) {
            continue;
        }
        Element element;
        std::string path;
        engine::ReadField(entry, "m_Object", path);
        engine::ReadField(entry, "m_Time", element.m_Time);
        engine::ReadField(entry, "m_Delay", element.m_Delay);
        element.m_Object = panel.gameObject().Find(path);
        // Tested before the values are read, so the lists hold just elements that were found under
        // the panel.
        if (!element.m_Object) {
            panel.engine().log().Warning("Panel " + panel.gameObject().name + " has no element " + path);
            continue;
        }
        readValues(entry, element);
        list.push_back(element);
    }
}

}  // namespace

// Entries are appended to lists that are not cleared, so a second call for the same panel would
// add its elements twice. The name "Home" loads "Json/Panels/Home".
void LoadPanelAnimation(GameShow& panel, std::string_view name) {
    const std::string resource = "Json/Panels/" + std::string(name);
    const std::optional<nlohmann::json> document = panel.engine().resources().LoadJson(resource);
    if (!document || !document->is_object()) {
        panel.engine().log().Warning("No panel animation " + resource);
        return;
    }
    ReadList(panel, *document, "Move", panel.m_ShowList, [](const nlohmann::json& j, ShowMoveObject& e) {
        // An absent key yields a null JSON value, which ReadVec3 refuses, so missing and malformed
        // positions both become the zero vector.
        e.m_StartValue = ReadVec3(j.value("m_StartValue", nlohmann::json())).value_or(engine::Vec3{});
        e.m_EndValue = ReadVec3(j.value("m_EndValue", nlohmann::json())).value_or(engine::Vec3{});
    });
    ReadList(panel, *document, "Aphla", panel.m_ShowAphlaList,
             [](const nlohmann::json& j, ShowAphlaObject& e) {
                 e.m_StartColor =
                     ReadColor(j.value("m_StartColor", nlohmann::json())).value_or(engine::Color::White());
                 e.m_EndColor =
                     ReadColor(j.value("m_EndColor", nlohmann::json())).value_or(engine::Color::White());
             });
    ReadList(
        panel, *document, "Scale", panel.m_ShowScaleList, [](const nlohmann::json& j, ShowScaleObject& e) {
            // A missing scale becomes zero, not one, so an entry must give m_StartScale for its
            // element to be visible when shown.
            e.m_StartScale = ReadVec3(j.value("m_StartScale", nlohmann::json())).value_or(engine::Vec3{});
            e.m_EndScale = ReadVec3(j.value("m_EndScale", nlohmann::json())).value_or(engine::Vec3{});
        });
}

}  // namespace ui
