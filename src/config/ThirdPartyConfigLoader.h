#pragma once
// An optional external source of the configuration document, asked for a replacement
// when the document enables it. The game installs none.

#include <string>

#include "engine/routine/Routine.h"

namespace config {

class ThirdPartyConfigLoader {
public:
    virtual ~ThirdPartyConfigLoader() = default;
    /// The document text the loader produced.
    [[nodiscard]] virtual std::string getConfig() = 0;
    /// Starts producing a document, given the text already obtained and a time limit in seconds.
    [[nodiscard]] virtual engine::Routine loadConfig(std::string defaultConfig, float timeout) = 0;
};

}  // namespace config
