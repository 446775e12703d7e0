// The configuration's rule expression, evaluated as the game does.
#include <string>

#include "FuzzInput.h"
#include "config/EvalUtils.h"
#include "config/Expression.h"
#include "engine/log/Log.h"
#include "engine/util/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Log log;
    log.SetEcho(false);
    engine::Random random(1);
    const config::EvalUtils::Values values = {
        {"currentLevel", std::int32_t{3}}, {"tipShowed", false}, {"firstTime", std::int64_t{1767225600000}}};
    try {
        static_cast<void>(config::EvalUtils::EvalExpression(fuzz::Text(data, size), values, log, random));
    } catch (const config::ExpressionError&) {
        // a condition that cannot be evaluated is refused with its reason
    }
    return 0;
}
