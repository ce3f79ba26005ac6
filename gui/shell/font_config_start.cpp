#include "gui/shell/font_config_start.h"

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>
#include <system_error>

namespace ravelo::gui {

namespace {

std::once_flag started;
std::shared_future<void> loading;

}  // namespace

void startLoadingFontConfig() {
    std::call_once(started, [] {
        // Where no thread can be had, the font list loads it when it is first asked for.
        try {
            loading = std::async(std::launch::async, [] { FcInit(); }).share();
        } catch (const std::system_error&) {
        }
    });
}

void waitForFontConfig() {
    std::call_once(started, [] {});
    if (loading.valid()) loading.wait();
}

}  // namespace ravelo::gui
