// libFuzzer target of the OBJ tokenizer: any bytes, fed in two blocks cut where the first byte
// says, so that lines carried from one block to the next are fuzzed too. The tokenizer either
// hands on statements or refuses an overlong line; anything else (a crash, another exception,
// a sanitizer report) is a finding.
#include <cstddef>
#include <cstdint>

#include "standin/readers/obj_tokenizer.h"

namespace {

class Discard : public standin::obj_import::ObjStatements {
    void vertex(float, float, float) override {}
    void texture_point(float, float, float) override {}
    void normal(float, float, float) override {}
    void face(const standin::obj_import::RawCorner*, std::size_t) override {}
    void use_material(std::string_view) override {}
    void object(std::string_view) override {}
    void material_library(std::string_view) override {}
    void group(std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t cut = 1 + data[0] % size;
    const auto* text = reinterpret_cast<const char*>(data);
    Discard out;
    standin::obj_import::ObjTokenizer tokenizer(out);
    try {
        tokenizer.feed(text + 1, cut - 1);
        tokenizer.feed(text + cut, size - cut);
        tokenizer.finish();
    } catch (const standin::obj_import::ObjLineTooLong&) {
    }
    return 0;
}
