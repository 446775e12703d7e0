#include "OwnMemory.h"

#include <fstream>
#include <string>

namespace bench {

namespace {
/// A field of /proc/self/status in kilobytes ("VmRSS:"), as megabytes; 0 when missing.
double StatusMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) {
            return std::stod(line.substr(field.size())) / 1024.0;
        }
    }
    return 0;
}
}  // namespace

double ResidentMegabytes() {
    return StatusMegabytes("VmRSS:");
}

double PeakMegabytes() {
    return StatusMegabytes("VmHWM:");
}

}  // namespace bench
