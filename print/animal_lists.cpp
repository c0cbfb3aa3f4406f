#include "print/animal_lists.h"

#include "globals/thread_globals.h"
#include "platform/window/window_manager.h"

namespace kv {
namespace {

void answerCancelled() {
    GLOBALREQUEST() = 0;
    GLOBALRESPONSE() = window::RESPONSE_Cancelled;
}

}  // namespace

void Opis() { answerCancelled(); }
void Opis1() { answerCancelled(); }

}  // namespace kv
