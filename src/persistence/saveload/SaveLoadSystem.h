#pragma once
// ISaveLoadSystem on the engine's key-value store. Integers and floats are stored as text, never as
// the store's typed values, so a key written here is to be read here.
#include "persistence/saveload/ISaveLoadSystem.h"

namespace Framework::Persistence {

class SaveLoadSystem : public ISaveLoadSystem {
public:
    float GetFloat(const std::string& _key, float _defValue) override;
    int GetInt(const std::string& _key, int _defValue) override;
    std::string GetString(const std::string& _key, const std::string& _defValue) override;
    bool IsSaved(const std::string& _key) override;
    void SetFloat(const std::string& _key, float _value) override;
    void SetInt(const std::string& _key, int _value) override;
    void SetString(const std::string& _key, const std::string& _value) override;

protected:
    void SaveRecordText(const std::string& _key, const std::string& json) override;
    std::string LoadRecordText(const std::string& _key) override;
};

}  // namespace Framework::Persistence
