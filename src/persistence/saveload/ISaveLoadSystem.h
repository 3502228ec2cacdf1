#pragma once
// The injectable persistence service: typed values kept as text, and whole records kept as JSON text.
#include "persistence/saveload/RecordJson.h"

#include <string>

namespace Framework::Persistence {

class ISaveLoadSystem {
public:
    virtual ~ISaveLoadSystem() = default;

    // Parse the stored text; raise ParseError when it is not a number of that kind.
    virtual float GetFloat(const std::string& _key, float _defValue) = 0;
    virtual int GetInt(const std::string& _key, int _defValue) = 0;
    virtual std::string GetString(const std::string& _key, const std::string& _defValue) = 0;
    virtual bool IsSaved(const std::string& _key) = 0;

    template <Record T>
    void SaveStruct(const std::string& _key, const T& valueType) {
        SaveRecordText(_key, RecordJson::ToText(valueType));
    }
    // Raises ArgumentNullError when nothing is saved under the key, ParseError for a bad record text.
    template <Record T>
    T LoadStruct(const std::string& _key) {
        return RecordJson::FromText<T>(LoadRecordText(_key));
    }
    template <Record T>
    void SaveClass(const std::string& _key, const T& classType) {
        SaveStruct(_key, classType);
    }
    template <Record T>
    T LoadClass(const std::string& _key) {
        return LoadStruct<T>(_key);
    }

    virtual void SetFloat(const std::string& _key, float _value) = 0;
    virtual void SetInt(const std::string& _key, int _value) = 0;
    virtual void SetString(const std::string& _key, const std::string& _value) = 0;

protected:
    virtual void SaveRecordText(const std::string& _key, const std::string& json) = 0;
    virtual std::string LoadRecordText(const std::string& _key) = 0;
};

}  // namespace Framework::Persistence
