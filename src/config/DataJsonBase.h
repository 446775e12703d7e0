#pragma once
// A packaged list document: {"Data": [ ... ]}. Tables derive from it with their element
// record (which has its own FromJson).

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/util/Json.h"

namespace config {

template <class Element>
struct DataJsonBase {
    std::vector<Element> Data;
};

template <class Element>
void FromJson(const nlohmann::json& object, DataJsonBase<Element>& document) {
    engine::ReadField(object, "Data", document.Data);
}

}  // namespace config
