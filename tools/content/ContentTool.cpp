#include "tools/content/ContentTool.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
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
    "  check DIR                load every known file of the content folder DIR through the game's loaders\n"
    "                           and report what is broken\n"
    "  --help                   this text\n";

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

std::string readText(const fs::path& path) {
  std::optional<engine::Bytes> bytes = engine::Assets::readFileAt(path.string());
  if (!bytes) throw ContentError("cannot read " + path.string());
  return std::string(bytes->begin(), bytes->end());
}

// Writes through a temporary file and a rename, so a failed build never leaves half a file behind.
void writeFileAtomically(const fs::path& path, const engine::Bytes& bytes) {
  fs::create_directories(path.parent_path());
  const fs::path temporary = path.string() + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!file) throw ContentError("cannot write " + temporary.string());
  }
  fs::rename(temporary, path);
}

std::vector<fs::path> filesUnder(const fs::path& root) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) files.push_back(fs::relative(entry.path(), root));
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string generic(const fs::path& path) {
  return path.generic_string();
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
  const std::vector<fs::path> files = filesUnder(source);
  size_t built = 0, copied = 0, failed = 0;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string relative = generic(files[i]);
    std::ostringstream progress;
    progress << "[" << i + 1 << "/" << files.size() << "] ";
    try {
      const bool isJson = relative.size() > 5 && relative.compare(relative.size() - 5, 5, ".json") == 0;
      const std::string binary = isJson ? relative.substr(0, relative.size() - 5) : std::string();
      if (isJson && FormatRegistry::instance().forPath(binary)) {
        engine::Bytes bytes = buildSource(binary, readText(source / files[i]));
        writeFileAtomically(target / binary, bytes);
        out << progress.str() << "built " << binary << " (" << bytes.size() << " bytes)\n";
        ++built;
      } else {
        std::optional<engine::Bytes> bytes = engine::Assets::readFileAt((source / files[i]).string());
        if (!bytes) throw ContentError("cannot read the file");
        writeFileAtomically(target / files[i], *bytes);
        ++copied;
      }
    } catch (const std::exception& error) {
      err << (source / files[i]).string() << ": " << error.what() << "\n";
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
    out << dumpBinary(file, *bytes, formatName);
    return 0;
  } catch (const std::exception& error) {
    err << file << ": " << error.what() << "\n";
    return 1;
  }
}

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
  engine::Assets& assets = engine::Assets::shared();
  const std::vector<std::string> savedPaths = assets.searchPaths();
  assets.setSearchPaths({root.string()});
  CheckReport report;
  size_t checked = 0;
  for (const fs::path& file : filesUnder(root)) {
    const std::string relative = generic(file);
    if (const Format* format = FormatRegistry::instance().forPath(relative)) {
      format->check(root.string(), relative, report);
      ++checked;
    }
  }
  assets.setSearchPaths(savedPaths);
  for (const auto& problem : report.problems()) err << problem.file << ": " << problem.reason << "\n";
  out << "check: " << checked << " files of known formats, " << report.problems().size() << " problems\n";
  if (FormatRegistry::instance().formats().empty()) out << knownFormats();
  return report.ok() ? 0 : 1;
}

}  // namespace

engine::Bytes buildSource(const std::string& binaryPath, const std::string& jsonText) {
  const Format* format = FormatRegistry::instance().forPath(binaryPath);
  if (!format) throw ContentError("no known format is stored at " + binaryPath);
  rapidjson::Document document = parseJson(jsonText, binaryPath + ".json");
  JsonMemberLog members;
  JsonIn root(document, "$", &members);
  if (!root.isObject()) root.fail("expected an object");
  if (std::optional<JsonIn> declared = root.find("format"); declared && declared->string() != format->name()) {
    declared->fail("says \"" + declared->string() + "\" but " + binaryPath + " is a " + format->name() + " file");
  }
  engine::Bytes bytes = format->build(root);
  members.rejectUnasked(document, "$");
  return bytes;
}

std::string dumpBinary(const std::string& binaryPath, const engine::Bytes& bytes, const std::string& formatName) {
  const Format* format = formatName.empty() ? FormatRegistry::instance().forPath(binaryPath)
                                            : FormatRegistry::instance().byName(formatName);
  if (!format) {
    throw ContentError(formatName.empty() ? "no known format is stored at this path (try --format)"
                                          : "unknown format \"" + formatName + "\"");
  }
  rapidjson::Document document;
  document.SetObject();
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
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage << "\n" << knownFormats();
    return 0;
  }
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
