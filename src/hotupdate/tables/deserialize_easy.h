#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/type_of.h"
#include "hotupdate/tables/data_object.h"
#include "platform/script/script_value.h"

namespace tavro {

class ScriptAssembly;

/// Reads binary configuration tables: into a script's classes, into the program's records, or into a plain tree.
///
/// The file names its classes. Element 0, "Item", goes to ItemTable, and a further element "Row" to the class nested
/// in that. What has no class or no member is read and dropped. Structural damage raises a DataError.
class DeserializeEasy {
public:
    /// Into the script's classes "<hot namespace>.ItemTable" and "<hot namespace>.ItemTable/RowTable", each of which
    /// lists its members' kinds in a table `Members` (see table_binding.h). Nil when the root has no class.
    static ScriptValue ReadBinary(std::string_view bytes);

    /// Into the records registered as "<main namespace>.ItemTable" and "<main namespace>.ItemTable+RowTable". Null
    /// when the root is no record with a class, and a DataError when that class is not `rootType`.
    static std::shared_ptr<void> ReadBinary(std::string_view bytes, const Type& rootType);
    template <DescribedRecord T>
    static std::shared_ptr<T> ReadBinary(std::string_view bytes) {
        return std::static_pointer_cast<T>(ReadBinary(bytes, TypeOf<T>()));
    }

    static DataObject ToObject(std::string_view bytes) { return DataObject(TableFile::Parse(bytes).Root); }

    /// Null when there is no script any more.
    static void SetHotAssembly(const ScriptAssembly* assembly) { m_HotAssembly = assembly; }
    template <DescribedRecord T>
    static void RegisterMainType(const std::string& fullName) {
        m_MainAssembly[fullName] = &RecordTypeOf<T>();
    }
    static void SetNamespace(std::string hotNameSpace, std::string mainNamespace);

    /// The script's classes.
    static std::vector<ScriptValue> GetILTypes();
    static bool IsTheSameTypeWithObj(const ScriptValue& type, const ScriptValue& obj);

private:
    static inline std::string m_HotNamespace = "TavroClient.Game";
    static inline std::string m_MainNamespace = "TavroClient";
    static inline const ScriptAssembly* m_HotAssembly = nullptr;
    static inline std::map<std::string, const RecordType*> m_MainAssembly;
};

}  // namespace tavro
