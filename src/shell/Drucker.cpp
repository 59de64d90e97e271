#include "shell/Drucker.h"

#include <QPrinter>

namespace morvalen::shell {

QPrinter& Programm_Drucker() {
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

}  // namespace morvalen::shell
