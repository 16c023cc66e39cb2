#include "platform/core/Log.h"

int main() {
    ruckus::Log::Info("app", "Ruckus starting");
    return 0;
}
