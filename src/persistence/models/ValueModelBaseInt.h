#pragma once
// 32-bit value model; both values are the store's integers.
#include "persistence/models/ValueModelBase.h"

#include <cstdint>

namespace Framework::Models {

class ValueModelBaseInt : public ValueModelBase<int32_t> {
protected:
    int32_t ReadStored(const std::string& key, int32_t defaultValue) override;
    void WriteStored(const std::string& key, int32_t value) override;
};

}  // namespace Framework::Models
