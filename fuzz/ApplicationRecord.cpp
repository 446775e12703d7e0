// The application record "Configs/AppConfig", read into its record.
#include "JsonRecord.h"
#include "config/AppConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::JsonRecord<config::AppConfig>(data, size, [](const config::AppConfig& record) {
        for (const char* lang : {"cn", "en"}) {
            static_cast<void>(record.GetLocalizedConfig(lang));
        }
    });
}
