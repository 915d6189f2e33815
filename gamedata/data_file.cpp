#include "gamedata/data_file.h"

#include <array>
#include <string>
#include <utility>

#include "gamedata/byte_reader.h"
#include "gamedata/path_text.h"

namespace sortie::gamedata {

Result<DataFile> ReadDataFile(const GameFolders& folders, std::string_view name) {
    std::filesystem::path path = DataFilePath(folders, name);
    if (!FileExists(path)) {
        std::string file(name);
        return Error{file, std::nullopt,
                     "\"" + file + "\" was found in neither " + PathToUtf8(folders.gameDir) +
                         " nor " + PathToUtf8(folders.dataDir),
                     ErrorKind::Missing};
    }
    Result<std::vector<std::uint8_t>> bytes = ReadWholeFile(path);
    if (!bytes) {
        return bytes.error();
    }
    return DataFile{std::move(path), std::move(bytes).value()};
}

const std::string& ByteText(std::uint8_t value) {
    static const std::array<std::string, 256> texts = [] {
        std::array<std::string, 256> all;
        for (int i = 0; i < 256; ++i) {
            all[i] = std::to_string(i);
        }
        return all;
    }();
    return texts[value];
}

}  // namespace sortie::gamedata
