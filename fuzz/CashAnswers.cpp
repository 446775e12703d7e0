// The cash server's answers, read into each of their records: any body gives a record of
// defaults and read fields or no answer, never a crash; a withdrawal record's date is shown or
// refused.
#include <string>

#include "FuzzInput.h"
#include "engine/log/Log.h"
#include "redpacket/CashAnswers.h"
#include "redpacket/Message.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log log;
    log.SetEcho(false);  // every refused body logs a line
    const redpacket::Message message{"/fuzz", std::string(fuzz::Text(data, size))};
    static_cast<void>(redpacket::ReadAnswer<redpacket::GCLogin>(message, log));
    static_cast<void>(redpacket::ReadAnswer<redpacket::GCLookAd>(message, log));
    static_cast<void>(redpacket::ReadAnswer<redpacket::GCCash>(message, log));
    static_cast<void>(redpacket::ReadAnswer<redpacket::GCCashTrigger>(message, log));
    const auto record = redpacket::ReadAnswer<redpacket::GCCashRecord>(message, log);
    if (record) {
        static_cast<void>(redpacket::CashDateText(record->createTime));
    }
    static_cast<void>(redpacket::CashDateText(message.mPayload));
    return 0;
}
