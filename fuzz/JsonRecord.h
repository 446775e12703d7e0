#pragma once
// A target for any JSON record of the game (a record with a FromJson overload, read with
// engine::ReadRecord as the game reads it): any bytes give a record of defaults and read
// fields, never a crash. A new record is one target file:
//
//   extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
//       return fuzz::JsonRecord<redpacket::LoginResponse>(data, size);
//   }

#include <nlohmann/json.hpp>

#include "FuzzInput.h"
#include "engine/util/Json.h"

namespace fuzz {

template <class Record, class Use>
int JsonRecord(const std::uint8_t* data, std::size_t size, Use&& use) {
    const nlohmann::json document = nlohmann::json::parse(Text(data, size), nullptr, false);
    Record record;
    static_cast<void>(engine::ReadRecord(document, record));
    use(record);
    return 0;
}

template <class Record>
int JsonRecord(const std::uint8_t* data, std::size_t size) {
    return JsonRecord<Record>(data, size, [](const Record&) {});
}

}  // namespace fuzz
