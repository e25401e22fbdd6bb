/*
 * Creates a uniquely named temporary folder on construction and deletes it with its contents on
 * destruction.
 */
#include "support/test_files.h"

#include <cstdlib>

#include "core/error.h"

namespace tavro {
namespace {

std::filesystem::path MakeUniqueFolder() {
    std::string name = std::filesystem::temp_directory_path() / "tavro-XXXXXX";
    // mkdtemp overwrites the six X's in place, so `name` then holds the real path.
    if (!mkdtemp(name.data())) throw IoError("cannot create {0}", name);
    return name;
}

}  // namespace

std::filesystem::path SourceFolder() { return TAVRO_SOURCE_DIR; }

TemporaryFolder::TemporaryFolder() : Path(MakeUniqueFolder()) {}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    // With an error code, a failed removal doesn't throw, which in a destructor would terminate
    // the program.
    std::filesystem::remove_all(Path, ignored);
}

}  // namespace tavro
