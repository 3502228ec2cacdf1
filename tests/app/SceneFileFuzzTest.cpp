// Mutated copies of the game's own scene files, loaded in-process: each loads or fails with a
// DataError, and nothing else (no other exception, no crash).
#include "app/Registrations.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneFile.h"
#include "engine/data/SceneFileBuilder.h"

#include "engine/ui/UiSprites.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* const MARK = "@@mutation@@";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pre-order walk, so out[0] is the root itself. The pointers lead into the live tree: changing a
// container can leave those to its children dangling, so callers alter one node and then stop
// using the list.
void Collect(json& j, std::vector<json*>& out) {
    out.push_back(&j);
    if (j.is_structured())
        for (auto& child : j) Collect(child, out);
}

// One deterministic mutation of a scene text; `what` says which, for the failure message.
class Mutator {
public:
    explicit Mutator(uint32_t seed) : rng(seed) {}

    // The cases that go through Replace or the default one parse `text` first, so it must be valid
    // JSON; the others edit raw bytes. The result need not be valid.
    std::string Mutate(const std::string& text, std::string& what) {
        switch (Pick(8)) {
            case 0: {
                // Pick stays below the size, so at least one byte is always cut; 0 leaves an empty
                // file.
                size_t at = Pick(text.size());
                what = "truncated at " + std::to_string(at);
                return text.substr(0, at);
            }
            case 1: {
                std::string out = text;
                // One to four changes. A position can come up twice and a new byte can equal the
                // old one, so the text may even stay the same.
                int flips = 1 + static_cast<int>(Pick(4));
                what = "bytes changed:";
                for (int i = 0; i < flips; ++i) {
                    size_t at = Pick(out.size());
                    out[at] = static_cast<char>(Pick(256));
                    what += " " + std::to_string(at);
                }
                return out;
            }
            case 2: {
                // Values at or past the edges of number types: 1e39 fits a double but not a float,
                // 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer holds.
                static const char* const numbers[] = {"1e999", "-1e999", "1e39", "-3.5e38", "1e308", "1e-400",
                                                      "18446744073709551616", "9223372036854775808", "-9223372036854775809",
                                                      "123456789012345678901234567890", "4294967296", "-0.0"};
                return Replace(text, numbers[Pick(std::size(numbers))], what);
            }
            case 3: {
                static const char* const values[] = {"null", "true", "\"text\"", "0", "-1", "[]", "{}", "[1, 2]",
                                                     "{\"a\": 1}", "\"\"", "[[[]]]", "{\"ref\": \"Nowhere\"}",
                                                     "{\"asset\": \"../../etc/passwd\"}", "{\"template\": \"Nope\"}"};
                return Replace(text, values[Pick(std::size(values))], what);
            }
            case 4: {
                // 100 to 20099 levels. The brackets are joined as text, so only the loader has to
                // parse that depth.
                int depth = 100 + static_cast<int>(Pick(20000));
                std::string nested = std::string(depth, '[') + "1" + std::string(depth, ']');
                return Replace(text, nested, what);
            }
            case 5: {
                // 60 to 6059 nested objects. Every level closes with the same "]}", so appending
                // the closers in order still balances them.
                int depth = 60 + static_cast<int>(Pick(6000));
                std::string open, close;
                for (int i = 0; i < depth; ++i) {
                    open += "{\"name\": \"n\", \"children\": [";
                    close += "]}";
                }
                return Replace(text, open + "{\"name\": \"leaf\"}" + close, what);
            }
            case 6: {
                // Bad UTF-8 inside a text.
                std::string out = text;
                // Looks for a quote from a random offset and falls back to the first one in the
                // text. It may be a closing quote, in which case the bytes land between tokens
                // instead of inside a string.
                size_t quote = out.find('"', Pick(out.size()));
                if (quote == std::string::npos) quote = out.find('"');
                static const char* const bad[] = {"\xC3\x28", "\xFF", "\xE2\x82", "\xED\xA0\x80", "\\uD800", "\\u00"};
                const char* b = bad[Pick(std::size(bad))];
                out.insert(quote + 1, b);
                what = "bad UTF-8 after byte " + std::to_string(quote);
                return out;
            }
            default: {
                // A key removed or an unknown key added somewhere.
                json doc = json::parse(text);
                std::vector<json*> nodes;
                Collect(doc, nodes);
                std::vector<json*> objects;
                for (json* n : nodes)
                    if (n->is_object() && !n->empty()) objects.push_back(n);
                // Empty objects were left out above, so there is always a key to remove. The text
                // must hold at least one non-empty object.
                json* target = objects[Pick(objects.size())];
                if (Pick(2)) {
                    auto it = target->begin();
                    std::advance(it, static_cast<long>(Pick(target->size())));
                    // The key is read before the erase, which invalidates the iterator.
                    what = "key removed: " + it.key();
                    target->erase(it);
                } else {
                    what = "key added";
                    (*target)["bogus"] = 1;
                }
                return doc.dump(2);
            }
        }
    }

private:
    // A number from 0 to n - 1; for n of 0 it returns 0 without advancing the generator. Plain
    // modulo on mt19937 gives the same sequence with every standard library, which the standard
    // distributions do not promise.
    size_t Pick(size_t n) { return n == 0 ? 0 : static_cast<size_t>(rng() % n); }

    // Some node of the document (the whole of it included) replaced by `raw` JSON text.
    std::string Replace(const std::string& text, const std::string& raw, std::string& what) {
        json doc = json::parse(text);
        std::vector<json*> nodes;
        Collect(doc, nodes);
        // Index 0 is the root, so the whole file can become `raw`.
        size_t at = Pick(nodes.size());
        *nodes[at] = MARK;
        std::string out = doc.dump(2);
        // The two extra characters are the quotes around the mark: 12 + 2 = 14 characters give way
        // to `raw`, which therefore lands as bare JSON and not as a string.
        out.replace(out.find(std::string("\"") + MARK + "\""), std::string(MARK).size() + 2, raw);
        what = "node " + std::to_string(at) + " replaced by " + raw.substr(0, 40);
        return out;
    }

    std::mt19937 rng;
};

class SceneFileFuzzTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The game's assets, with a scene folder of our own beside them.
        dir = fs::temp_directory_path() / ("blastback-fuzz-" + std::to_string(::getpid()));
        // Leftovers under the same process id would make creating the symlinks fail.
        fs::remove_all(dir);
        fs::create_directories(dir / "Scenes");
        for (const auto& entry : fs::directory_iterator(BLASTBACK_ASSET_DIR))
            if (entry.path().filename() != "Scenes") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
        eng.SetAssetDir(dir.string());
        app::RegisterAllComponents();
        // The game scene's images use the sprites the UI draws; no UI system runs here to add them.
        engine::UiSprites::RegisterAssets();
    }
    // remove_all deletes the symlinks without following them, so the real assets stay.
    void TearDown() override { fs::remove_all(dir); }

    // Loads the text as a scene that is built but never woken, then takes it down again.
    void Load(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before LoadScene runs.
        std::ofstream(dir / "Scenes" / "Fuzz.json", std::ios::binary | std::ios::trunc) << text;
        engine::Scene scene("Fuzz", -1, false);
        std::vector<engine::GameObject*> made = engine::SceneFile::LoadScene("Fuzz", &scene);
        (void)made;
        // Iterates over a copy of the root list, so destroying objects cannot disturb the loop.
        for (engine::GameObject* root : std::vector<engine::GameObject*>(scene.RootObjects())) eng.DestroyImmediate(root);
    }

    fs::path dir;
    engine::Engine eng{engine::SceneFiles()};
};

TEST_F(SceneFileFuzzTest, MutatedSceneFilesLoadOrFailWithADataError) {
    std::vector<std::string> originals;
    for (const char* name : {"Preloader", "Game"}) {
        originals.push_back(ReadText(fs::path(BLASTBACK_ASSET_DIR) / "Scenes" / (std::string(name) + ".json")));
        // The unmodified scenes must load first; otherwise a later refusal would say nothing about
        // the mutation.
        ASSERT_NO_THROW(Load(originals.back())) << name;
    }
    Mutator mutator(20261224);
    int loaded = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        std::string what;
        // Even rounds mutate Preloader, odd rounds Game, each time from the original text, so
        // mutations do not pile up.
        std::string text = mutator.Mutate(originals[i % originals.size()], what);
        SCOPED_TRACE("mutation " + std::to_string(i) + ": " + what);
        try {
            Load(text);
            ++loaded;
        } catch (const engine::DataError& err) {
            ++refused;
            EXPECT_EQ(err.file, "Scenes/Fuzz.json");
            // rfind from position 0 can only match at the start, so this is a prefix test: the
            // message must open with the file name and a location beginning with a slash.
            EXPECT_EQ(std::string(err.what()).rfind("Scenes/Fuzz.json: /", 0), 0u) << err.what();
        } catch (const std::exception& err) {
            // Records the failure without ending the test, so the remaining mutations still run.
            ADD_FAILURE() << "not a DataError: " << err.what();
        }
    }
    RecordProperty("loaded", loaded);
    RecordProperty("refused", refused);
    // Both outcomes occur: the mutations neither all miss nor all break the file.
    EXPECT_GT(loaded, 10);
    EXPECT_GT(refused, 100);
}

}  // namespace
