#include <headless/headless_host.h>

#include <pc/pc.h>

namespace console {

HeadlessHost::HeadlessHost(std::vector<ScriptItem> script, double start_time_of_day,
                           ScriptTyping::SnapFunction snap)
    : clock_(std::move(script), std::move(snap)), start_time_of_day_(start_time_of_day) {}

void HeadlessHost::sleep_until(double time) {
    clock_.sleep_until(time, pc_->keyboard, time_moving_);
}

void HeadlessHost::poll_keys() {
    clock_.poll_keys(pc_->keyboard);
}

void HeadlessHost::poll_missed() {
    clock_.poll_missed(pc_->keyboard, time_moving_);
}

void HeadlessHost::wait_for_key() {
    clock_.wait_for_key(pc_->keyboard, time_moving_);
}

}  // namespace console
