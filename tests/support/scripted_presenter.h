#pragma once
// A message presenter for tests: it records every box shown and answers from
// a queue of buttons, or with the box's default button once the queue is
// empty. Installs itself while it lives and puts back the previous one.
#include "platform/errors/message_presenter.h"

#include <QStringList>
#include <deque>
#include <vector>

namespace kv::errors {

class ScriptedPresenter : public MessagePresenter {
public:
    ScriptedPresenter() : previous_(messagePresenter()) { setMessagePresenter(this); }
    ~ScriptedPresenter() override { setMessagePresenter(previous_); }
    ScriptedPresenter(const ScriptedPresenter&) = delete;
    ScriptedPresenter& operator=(const ScriptedPresenter&) = delete;

    // Queues the answer to the next box not yet answered.
    void answer(unsigned button) { answers_.push_back(button); }

    unsigned show(const MessageBoxSpec& box) override {
        shown_.push_back(box);
        if (answers_.empty()) return box.defaultButton;
        const unsigned button = answers_.front();
        answers_.pop_front();
        return button;
    }

    const std::vector<MessageBoxSpec>& shown() const { return shown_; }
    QStringList titles() const {
        QStringList result;
        for (const MessageBoxSpec& box : shown_) result.append(box.title);
        return result;
    }
    void clear() {
        shown_.clear();
        answers_.clear();
    }

private:
    MessagePresenter* previous_;  // not owned
    std::vector<MessageBoxSpec> shown_;
    std::deque<unsigned> answers_;
};

}  // namespace kv::errors
