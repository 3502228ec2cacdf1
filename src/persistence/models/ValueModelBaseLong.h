#pragma once
// 64-bit value model; both values are kept as decimal text (the store has no 64-bit integers).
// Load() raises ParseError when a stored text is not a 64-bit number.
#include "persistence/models/ValueModelBase.h"

#include <cstdint>

namespace Framework::Models {

class ValueModelBaseLong : public ValueModelBase<int64_t> {
protected:
    int64_t ReadStored(const std::string& key, int64_t defaultValue) override;
    void WriteStored(const std::string& key, int64_t value) override;
};

}  // namespace Framework::Models
