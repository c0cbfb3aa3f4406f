#include "platform/errors/message_presenter.h"

namespace kv::errors {

namespace {
// Not owned: the installer keeps it alive while it is installed.
MessagePresenter* installedPresenter = nullptr;
}  // namespace

void setMessagePresenter(MessagePresenter* presenter) { installedPresenter = presenter; }

MessagePresenter* messagePresenter() { return installedPresenter; }

}  // namespace kv::errors
