#pragma once

#include <map>
#include <string>
#include <string_view>

#include "core/controls.h"
#include "core/input_rules.h"

namespace lz::fuzz {

// The three numeric edit boxes and nothing else. A write re-raises the box's
// range rule before it returns, as every realisation does, and is counted, so
// the fuzzer can check how long a cascade runs.
class RuleHarness final : public Controls {
public:
    void put(std::string_view box, const Text& text) { texts_[std::string(box)] = text; }

    Text text(std::string_view control) const override {
        const auto it = texts_.find(std::string(control));
        return it == texts_.end() ? Text() : it->second;
    }

    void setText(std::string_view control, const Text& text) override {
        ++writes;
        ++depth;
        if (depth > deepest) deepest = depth;
        texts_[std::string(control)] = text;
        if (control == "编辑框2") onAmountTextChanged(*this);
        if (control == "编辑框3") onHourTextChanged(*this);
        if (control == "编辑框4") onMinuteTextChanged(*this);
        --depth;
    }

    bool isEnabled(std::string_view) const override { return true; }
    void setEnabled(std::string_view, bool) override {}
    int checked(std::string_view) const override { return 0; }
    int currentSelection(std::string_view) const override { return -1; }
    int itemValueAt(std::string_view, int) const override { return -1; }
    int period(std::string_view) const override { return 0; }
    void setPeriod(std::string_view, int) override {}

    int writes = 0;
    int depth = 0;
    int deepest = 0;

private:
    std::map<std::string, Text> texts_;
};

}  // namespace lz::fuzz
