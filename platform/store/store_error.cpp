/*
 * The text is kept as UTF-8, which text() decodes back.
 */
#include "platform/store/store_error.h"

namespace kv::store {

StoreError::StoreError(Kind kind, const QString& text) : std::runtime_error(text.toStdString()), kind_(kind) {}

}  // namespace kv::store
