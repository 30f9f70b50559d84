// The build's packer: turns a clip package source ("<name>.json" with its media folder "<name>/")
// into the packed form the patch server serves. It checks the source as the client would read it,
// so a broken package fails the build instead of the client.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/kernel/Error.h"
#include "runtime/package/PackageReader.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: pkgpack SOURCE.json OUT.pkg\n");
        return 2;
    }
    std::filesystem::path source = argv[1];
    std::filesystem::path out = argv[2];
    try {
        rt::Bytes packed = rt::PackageReader::packSource(source);
        std::filesystem::create_directories(out.parent_path());
        std::filesystem::path tmp = out;
        tmp += ".tmp";
        {
            std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
            f.write(reinterpret_cast<const char*>(packed.data()),
                    static_cast<std::streamsize>(packed.size()));
            if (!f) throw rt::Error("cannot write " + tmp.string());
        }
        std::filesystem::rename(tmp, out);
    } catch (const rt::Error& e) {
        std::fprintf(stderr, "pkgpack: %s: %s\n", source.string().c_str(), e.toString().c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pkgpack: %s: %s\n", source.string().c_str(), e.what());
        return 1;
    }
    return 0;
}
