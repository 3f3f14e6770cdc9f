/*
 * Compiles JSON content sources into binaries, prints binaries as JSON and checks a content
 * folder. runContentTool picks the command by the first argument and returns 0 for success, 1 for
 * failed work and 2 for wrong usage. Formats are looked up by path in the shared FormatRegistry,
 * so they must be registered before a command runs. Both build and check compile through
 * buildSource, which throws on a bad source, and they catch that for each file so that the others
 * still get their turn. While check runs, it replaces the search paths of the shared
 * engine::Assets.
 */
#include "tools/content/ContentTool.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>

#include "tools/content/ContentError.h"
#include "tools/content/Format.h"
#include "tools/content/Json.h"

namespace content {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: ruckwerk-content COMMAND ...\n"
    "\n"
    "commands:\n"
    "  build SRC OUT            compile the content source folder SRC into OUT: every NAME.json whose NAME\n"
    "                           is a binary of a known format is built into OUT/NAME, other files are copied\n"
    "  dump FILE [--format F]   print the binary FILE as JSON (the format comes from the path unless given)\n"
    "  check DIR                load every file of a known format in the content folder DIR through the\n"
    "                           game's loaders (JSON sources are built first, in a scratch folder), follow\n"
    "                           what each names (animations, pictures, item files, maps) and report what\n"
    "                           is broken, at the file and JSON path that says it\n"
    "  --help                   this text\n";

// Lists the formats sorted by name, one per line with their patterns, or "none" when the registry
// is empty.
std::string knownFormats() {
  std::ostringstream text;
  const auto formats = FormatRegistry::instance().formats();
  text << "known formats:";
  if (formats.empty()) text << " none";
  text << "\n";
  for (const Format* format : formats) {
    text << "  " << format->name() << " (";
    const auto patterns = format->patterns();
    for (size_t i = 0; i < patterns.size(); ++i) text << (i ? ", " : "") << patterns[i];
    text << "): " << format->description() << "\n";
  }
  return text.str();
}

// Throws rather than returning an empty text, so that an unreadable source is not taken for an
// empty one.
std::string readText(const fs::path& path) {
  std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(path.string());
  if (!bytes) throw ContentError("cannot read " + path.string());
  return std::string(bytes->begin(), bytes->end());
}

// Writes through a temporary file and a rename, so a failed build never leaves half a file behind.
void writeFileAtomically(const fs::path& path, const engine::Bytes& bytes) {
  fs::create_directories(path.parent_path());
  // The temporary file lies in the target's own folder, so the rename stays within one file system
  // and can replace the old file in one step.
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) throw ContentError("cannot write " + temporary.string());
  }
  // The stream was destroyed at the end of the block above, so its buffer is written out before
  // the file takes its final name.
  fs::rename(temporary, path);
}

// Returns paths relative to root. Folders are walked in no fixed order, so sorting keeps messages
// and numbering the same from run to run. Empty folders leave no trace in the list.
std::vector<fs::path> filesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Uses forward slashes on every platform, because the format patterns are split at "/".
std::string generic(const fs::path& path) {
  return path.generic_string();
}

std::string counted(size_t count, const char* thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

// Strips ".json" and asks whether the rest is the path of a known format:
// "Scene/questvar.bin.json" gives "Scene/questvar.bin". A name that is only ".json" is refused.
// The value left in binary counts only when the result is true.
bool isSourceOfKnownFormat(const std::string& relative, std::string& binary) {
  if (relative.size() <= 5 || relative.compare(relative.size() - 5, 5, ".json") != 0) return false;
  binary = relative.substr(0, relative.size() - 5);
  return FormatRegistry::instance().forPath(binary) != nullptr;
}

int commandBuild(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 3) {
    err << "build needs SRC and OUT\n" << kUsage;
    return 2;
  }
  const fs::path source = args[1];
  const fs::path target = args[2];
  if (!fs::is_directory(source)) {
    err << "build: " << source.string() << " is not a folder\n";
    return 2;
  }
  // The list is complete before anything is written, so files that land in OUT are not picked up
  // in this run, even if OUT lies inside SRC.
  const std::vector<fs::path> files = filesUnder(source);
  size_t sources = 0;
  // A first pass counts the sources, since the progress lines need the total from the start.
  for (const fs::path& file : files) {
    std::string binary;
    sources += isSourceOfKnownFormat(generic(file), binary);
  }
  size_t built = 0, copied = 0, failed = 0, sourceIndex = 0;
  for (const fs::path& file : files) {
    const std::string relative = generic(file);
    std::string binary;
    const bool isSource = isSourceOfKnownFormat(relative, binary);
    try {
      if (isSource) {
        // Counted before the build, so a failed source uses up its number: if the second of three
        // fails, the output shows [1/3] and [3/3].
        ++sourceIndex;
        engine::Bytes bytes = buildSource(binary, readText(source / file));
        writeFileAtomically(target / binary, bytes);
        out << "[" << sourceIndex << "/" << sources << "] built " << binary << " (" << bytes.size() << " bytes)\n";
        ++built;
      } else {
        std::optional<engine::Bytes> bytes = engine::Assets::readFileAt((source / file).string());
        // The message needs no path, because the handler below puts it in front.
        if (!bytes) throw ContentError("cannot read the file");
        writeFileAtomically(target / file, *bytes);
        ++copied;
      }
    } catch (const std::exception& error) {
      err << (source / file).string() << ": " << error.what() << "\n";
      ++failed;
    }
  }
  out << "build: " << built << " built, " << copied << " copied, " << failed << " failed\n";
  return failed == 0 ? 0 : 1;
}

int commandDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string file, formatName;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--format" && i + 1 < args.size()) {
      formatName = args[++i];
    } else if (file.empty()) {
      file = args[i];
    } else {
      err << "dump takes one FILE\n" << kUsage;
      return 2;
    }
  }
  if (file.empty()) {
    err << "dump needs a FILE\n" << kUsage;
    return 2;
  }
  std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(file);
  if (!bytes) {
    err << "dump: cannot read " << file << "\n";
    return 1;
  }
  try {
    // The text is complete before the first character is printed, so a binary that fails to dump
    // leaves no partial JSON in the output.
    out << dumpBinary(file, *bytes, formatName);
    return 0;
  } catch (const std::exception& error) {
    err << file << ": " << error.what() << "\n";
    return 1;
  }
}

// A private folder that goes with the object, for what `check` builds from JSON sources: the game's
// loaders read files through the search paths, so the built files are put where they can.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (fs::temp_directory_path() / "ruckwerk-check-XXXXXX").string();
    // mkdtemp replaces the six X's in place with a unique ending, so it needs the string's own
    // writable buffer.
    if (!mkdtemp(pattern.data())) throw ContentError("cannot make a folder to build the sources in");
    path_ = pattern;
  }
  ~ScratchFolder() {
    // The overload with an error code is used because a destructor must not throw.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would remove the same folder a second time, perhaps while the other object still uses
  // it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Works in stages: sort the files into sources and binaries, build the sources into a scratch
// folder, run each format's check, then print the collected problems. A problem does not stop the
// run; it only makes the exit code 1.
int commandCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << "check needs DIR\n" << kUsage;
    return 2;
  }
  const fs::path root = args[1];
  if (!fs::is_directory(root)) {
    err << "check: " << root.string() << " is not a folder\n";
    return 2;
  }
  // Binaries are checked where they lie; JSON sources are built first, and their problems are reported
  // at the source an author edits.
  std::map<std::string, std::string> sourceOf;  // built binary -> its source, both relative
  std::vector<std::string> binaries;
  for (const fs::path& file : filesUnder(root)) {
    const std::string relative = generic(file);
    std::string binary;
    if (isSourceOfKnownFormat(relative, binary)) {
      sourceOf[binary] = relative;
    } else if (FormatRegistry::instance().forPath(relative)) {
      binaries.push_back(relative);
    }
  }
  // A folder without content counts as a failure, so a mistyped path does not pass as a clean
  // check.
  if (binaries.empty() && sourceOf.empty()) {
    err << "check: " << root.string() << " holds no content: no file of a known format and no JSON source of one\n";
    if (FormatRegistry::instance().formats().empty()) err << knownFormats();
    return 1;
  }

  CheckReport report;
  // Made only when there are sources to build. It must live until the checks are done, because
  // they read the built files from it.
  std::optional<ScratchFolder> built;
  if (!sourceOf.empty()) built.emplace();
  // The loop header does not advance the iterator: a good source steps on with ++it, while a
  // failed one is erased and erase returns the next.
  for (auto it = sourceOf.begin(); it != sourceOf.end();) {
    try {
      writeFileAtomically(built->path() / it->first, buildSource(it->first, readText(root / it->second)));
      ++it;
    } catch (const std::exception& error) {
      report.problem(it->second, error.what());
      report.sourceFailed(it->first);
      it = sourceOf.erase(it);
    }
  }
  // What is built from a source stands in front of a binary of the same name, as `build` would write it.
  std::erase_if(binaries, [&](const std::string& binary) { return sourceOf.count(binary) != 0; });

  engine::Assets& assets = engine::Assets::shared();
  // Kept so that the shared search paths can be put back after the checks.
  const std::vector<std::string> savedPaths = assets.searchPaths();
  std::vector<std::string> paths;
  // Goes in ahead of the root, so a search in list order meets the freshly built file first.
  if (built) paths.push_back(built->path().string());
  paths.push_back(root.string());
  assets.setSearchPaths(paths);
  std::vector<std::pair<std::string, std::string>> checks;  // (relative path, root it lies under)
  for (const auto& [binary, source] : sourceOf) checks.emplace_back(binary, built->path().string());
  for (const std::string& binary : binaries) checks.emplace_back(binary, root.string());
  // Mixes built files and binaries into one order by path, so the output does not depend on which
  // kind a file is.
  std::sort(checks.begin(), checks.end());
  // The lookup cannot come back null here, because each path in the list already matched a format
  // when the files were sorted into kinds.
  for (const auto& [relative, under] : checks)
    FormatRegistry::instance().forPath(relative)->check(under, relative, report);
  assets.setSearchPaths(savedPaths);

  for (const auto& problem : report.problems()) {
    // A problem in a built binary is shown under its JSON source. Sources that failed to build
    // were erased from the map and reported under their own name, so they print unchanged.
    const auto source = sourceOf.find(problem.file);
    err << (source == sourceOf.end() ? problem.file : source->second) << ": " << problem.reason << "\n";
  }
  // Only files that reached a check are counted. With three sources, one of them broken, and no
  // binaries, this says 2 files, 2 of them built, and at least 1 problem.
  out << "check: " << counted(checks.size(), "file") << " of known formats";
  if (!sourceOf.empty()) out << " (" << sourceOf.size() << " built from JSON sources)";
  out << ", " << counted(report.problems().size(), "problem") << "\n";
  return report.ok() ? 0 : 1;
}

}  // namespace

// The path decides the format, and the text is then parsed and handed to it as an object. Each
// failure is an exception, so a caller never gets partial bytes.
engine::Bytes buildSource(const std::string& binaryPath, const std::string& jsonText) {
  const Format* format = FormatRegistry::instance().forPath(binaryPath);
  if (!format) throw ContentError("no known format is stored at " + binaryPath);
  rapidjson::Document document = parseJson(jsonText, binaryPath + ".json");
  // Handed to the reader below and consulted only after the build, when the format has asked for
  // the members it knows.
  JsonMemberLog members;
  JsonIn root(document, "$", &members);
  if (!root.isObject()) root.fail("expected an object");
  // The member "format" is optional, but if present it must agree with the path. As dumpBinary
  // writes it, a dump saved under another format's name is refused.
  if (std::optional<JsonIn> declared = root.find("format"); declared && declared->string() != format->name()) {
    declared->fail("says \"" + declared->string() + "\" but " + binaryPath + " is a " + format->name() + " file");
  }
  engine::Bytes bytes = format->build(root);
  members.rejectUnasked(document, "$");
  return bytes;
}

// A given formatName wins, and the path is then not looked at, so a binary can be dumped from any
// place.
std::string dumpBinary(const std::string& binaryPath, const engine::Bytes& bytes, const std::string& formatName) {
  const Format* format = formatName.empty() ? FormatRegistry::instance().forPath(binaryPath)
                                            : FormatRegistry::instance().byName(formatName);
  if (!format) {
    throw ContentError(formatName.empty() ? "no known format is stored at this path (try --format)"
                                          : "unknown format \"" + formatName + "\"");
  }
  rapidjson::Document document;
  document.SetObject();
  // The allocator belongs to the document, so the document must outlive root and what is added
  // through it.
  JsonOut root(document, document.GetAllocator());
  root.add("format", format->name());
  format->dump(bytes, root);
  return writeJson(document);
}

int runContentTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage << knownFormats();
    return 2;
  }
  // The command itself stays in args[0], which is why build expects three arguments and check two.
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage << "\n" << knownFormats();
    return 0;
  }
  // Catches what the commands do not handle for a single file, such as an error while walking a
  // folder or making the scratch folder.
  try {
    if (command == "build") return commandBuild(args, out, err);
    if (command == "dump") return commandDump(args, out, err);
    if (command == "check") return commandCheck(args, out, err);
  } catch (const std::exception& error) {
    err << command << ": " << error.what() << "\n";
    return 1;
  }
  err << "unknown command \"" << command << "\"\n" << kUsage;
  return 2;
}

}  // namespace content
