#include "config/TablePrefetch.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <queue>
#include <thread>
#include <unordered_map>

#include "config/DataSources.h"
#include "config/LoadError.h"
#include "core/Crypto.h"

namespace cfg {

namespace {

using Clock = std::chrono::steady_clock;
double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool BlankText(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

constexpr const char* kNotDeciphered = "the file is Base64 text that does not decipher under the data password and IV";

}  // namespace

struct TablePrefetch::Impl {
  struct File {
    std::string name;
    bool missing = false;
    engine::FileBytes text;  // as read, until its Base64 is undone
    std::string cipher;      // the ciphertext, until every piece is deciphered
    std::string json;        // the result
    std::unique_ptr<simdjson::dom::document> document;
    simdjson::error_code parseError = simdjson::SUCCESS;
    JsonNode root;
    std::size_t pieces = 0;
    std::size_t piecesLeft = 0;
    std::size_t textSize = 0;
    bool plain = false;  // not Base64: taken as JSON as it stands
    bool failed = false;
    bool done = false;
    bool taken = false;
    std::string error;
  };

  // A job: the Base64 step of a file (piece 0), one of its pieces (piece k + 1) or its parse
  // (kParse). Earlier files come first, then earlier pieces, then the parse.
  using Job = std::uint64_t;
  static Job MakeJob(std::size_t file, std::size_t piece) { return (Job(file) << 32) | Job(piece); }
  static std::size_t JobFile(Job job) { return std::size_t(job >> 32); }
  static std::size_t JobPiece(Job job) { return std::size_t(job & 0xFFFFFFFFu); }
  static constexpr std::size_t kParse = 0xFFFFFFFFu;

  Impl(const LoadOptions& options, LoadStats& stats) : cipher(options.cipher.Resolved()), stats(stats) {}

  const TableCipher cipher;
  LoadStats& stats;
  std::vector<File> files;
  std::unordered_map<std::string, std::size_t> index;
  std::mutex mutex;
  std::condition_variable work;   // a job was queued, or stop
  std::condition_variable ready;  // a file is done
  std::priority_queue<Job, std::vector<Job>, std::greater<Job>> queue;
  bool stop = false;
  std::size_t readCount = 0;  // files the reading thread is done with (a missing one counts)
  bool readStopped = false;   // at a missing file, or one that could not be read
  std::vector<std::thread> threads;
  std::thread reading;
  simdjson::dom::parser helperParser;  // the loading thread's, when it helps

  // In load order, until the first file that is missing or cannot be read; nothing after it.
  void Read(const DataSources::ReadTable& read) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      File& f = files[i];
      auto start = Clock::now();
      std::optional<engine::FileBytes> text;
      std::string error;
      try {
        if (read) text = read(f.name);
        if (!text) error = "the file is missing";
      } catch (const std::exception& e) {
        error = std::string("the file cannot be read: ") + e.what();
      }
      const double seconds = SecondsSince(start);
      std::lock_guard lock(mutex);
      stats.read += seconds;
      readCount = i + 1;
      if (!error.empty()) {
        f.missing = !text.has_value() && error == "the file is missing";
        readStopped = true;
        Finish(f, std::move(error));
        return;
      }
      stats.files += 1;
      stats.fileBytes += text->size();
      f.text = std::move(*text);
      queue.push(MakeJob(i, 0));
      work.notify_one();
      ready.notify_all();  // the loading thread may help with it
      if (stop) return;
    }
    readStopped = true;
  }

  void Worker() {
    simdjson::dom::parser parser;
    std::unique_lock lock(mutex);
    for (;;) {
      work.wait(lock, [this] { return stop || !queue.empty(); });
      if (stop) return;
      Job job = queue.top();
      queue.pop();
      lock.unlock();
      Run(job, parser);
      lock.lock();
    }
  }

  void Run(Job job, simdjson::dom::parser& parser) {
    const std::size_t piece = JobPiece(job);
    if (piece > 0 && piece != kParse) return Decipher(JobFile(job), piece - 1);  // allocates nothing, throws nothing
    try {
      if (piece == kParse) return Parse(JobFile(job), parser);
      Undo64(JobFile(job));
    } catch (const std::exception& e) {
      std::lock_guard lock(mutex);
      Finish(files[JobFile(job)], std::string("the file cannot be deciphered: ") + e.what());
    }
  }

  // Under the lock: the file is done, with an error when `error` is not empty. Its buffers go
  // once no piece of it is being deciphered any more.
  void Finish(File& f, std::string error) {
    if (f.done) return;
    f.failed = !error.empty();
    f.error = std::move(error);
    f.done = true;
    if (f.piecesLeft == 0) Release(f);
    ready.notify_all();
  }

  static void Release(File& f) {
    f.text = engine::FileBytes();
    f.cipher = std::string();
    if (f.failed) f.json = std::string();
  }

  // Under the lock: the text is whole; its parse is next.
  void QueueParse(std::size_t i) {
    queue.push(MakeJob(i, kParse));
    work.notify_one();
    ready.notify_all();  // the loading thread may parse it itself
  }

  // The text has kParserPadding bytes of room after it (see Undo64), so the parser reads it in
  // place.
  void Parse(std::size_t i, simdjson::dom::parser& parser) {
    File& f = files[i];
    auto document = std::make_unique<simdjson::dom::document>();
    auto start = Clock::now();
    JsonNode root;
    const simdjson::error_code error =
        parser.parse_into_document(*document, f.json.data(), f.json.size(), false).get(root);
    const double seconds = SecondsSince(start);
    std::lock_guard lock(mutex);
    stats.parse += seconds;
    f.document = std::move(document);
    f.parseError = error;
    f.root = root;
    Finish(f, "");
  }

  void Undo64(std::size_t i) {
    File& f = files[i];  // the vector does not change once the workers run
    if (BlankText(f.text.View())) {
      std::lock_guard lock(mutex);
      return Finish(f, "the file is empty");
    }
    auto start = Clock::now();
    std::optional<std::string> bytes = cipher.Base64Decode(f.text.View());
    const double seconds = SecondsSince(start);
    std::lock_guard lock(mutex);
    stats.base64 += seconds;
    if (!bytes) {  // plain JSON
      f.plain = true;
      f.json.reserve(f.text.size() + kParserPadding);
      f.json.assign(f.text.View());
      f.text = engine::FileBytes();
      return QueueParse(i);
    }
    if (bytes->empty() || bytes->size() % 8 != 0) return Finish(f, kNotDeciphered);
    f.cipher = std::move(*bytes);
    f.text = engine::FileBytes();
    f.json.assign(f.cipher.size() + kParserPadding, '\0');
    f.pieces = f.piecesLeft = (f.cipher.size() + kPieceBytes - 1) / kPieceBytes;
    for (std::size_t k = 0; k < f.pieces; ++k) queue.push(MakeJob(i, k + 1));
    work.notify_all();
    ready.notify_all();  // the loading thread may help with its pieces
  }

  void Decipher(std::size_t i, std::size_t k) {
    File& f = files[i];
    const std::string_view all(f.cipher);
    const std::size_t at = k * kPieceBytes;
    const std::string_view piece = all.substr(at, kPieceBytes);
    const bool last = k + 1 == f.pieces;
    const std::string_view iv = k == 0 ? std::string_view(cipher.Iv()) : all.substr(at - 8, 8);
    auto start = Clock::now();
    std::optional<std::size_t> n = core::crypto::DesCbcDecryptPiece(piece, cipher.Key(), iv, last, f.json.data() + at);
    const double seconds = SecondsSince(start);
    std::lock_guard lock(mutex);
    stats.des += seconds;
    if (!n) f.failed = true;
    if (n && last) f.textSize = at + *n;
    if (--f.piecesLeft > 0) return;
    if (f.done) return Release(f);  // failed while this piece ran
    if (f.failed) return Finish(f, kNotDeciphered);
    f.json.resize(f.textSize);  // the room after it stays for the parser
    if (BlankText(f.json)) return Finish(f, "the file deciphers to an empty text");
    QueueParse(i);
  }
};

TablePrefetch::TablePrefetch(const LoadOptions& options, const std::vector<std::string>& fileNames, int workers,
                             LoadStats& stats)
    : impl_(std::make_unique<Impl>(options, stats)) {
  Impl& m = *impl_;
  m.files.reserve(fileNames.size());
  for (const std::string& name : fileNames) {
    if (m.index.count(name) != 0) continue;
    m.index.emplace(name, m.files.size());
    m.files.emplace_back().name = name;
  }
  for (int t = 0; t < std::max(workers, 1); ++t) m.threads.emplace_back([&m] { m.Worker(); });
  m.reading = std::thread([&m, read = options.sources.readTable] { m.Read(read); });
}

TablePrefetch::~TablePrefetch() {
  {
    std::lock_guard lock(impl_->mutex);
    impl_->stop = true;
    impl_->queue = {};
  }
  impl_->work.notify_all();
  impl_->reading.join();
  for (std::thread& t : impl_->threads) t.join();
}

bool TablePrefetch::Has(const std::string& fileName) const {
  Impl& m = *impl_;
  auto it = m.index.find(fileName);
  if (it == m.index.end()) return false;
  std::unique_lock lock(m.mutex);
  m.ready.wait(lock, [&] { return m.readCount > it->second || m.readStopped; });
  return m.readCount > it->second;
}

TablePrefetch::Taken TablePrefetch::Take(const std::string& fileName) {
  Impl& m = *impl_;
  const std::size_t i = m.index.at(fileName);
  Impl::File& f = m.files[i];
  std::unique_lock lock(m.mutex);
  while (!f.done && !(m.readStopped && i >= m.readCount)) {
    // Help with this file's own pieces; the workers see to the later files.
    if (!m.queue.empty() && Impl::JobFile(m.queue.top()) <= i) {
      Impl::Job job = m.queue.top();
      m.queue.pop();
      lock.unlock();
      m.Run(job, m.helperParser);
      lock.lock();
      continue;
    }
    auto start = Clock::now();
    m.ready.wait(lock);
    m.stats.wait += SecondsSince(start);
  }
  LoadError error;
  error.file = TableFilePath(fileName);
  if (f.taken) {
    error.message = "the file was already taken";
    throw TableLoadError(std::move(error));
  }
  if (!f.done) {
    error.message = "the file was not read: reading stopped at an earlier file";
    throw TableLoadError(std::move(error));
  }
  f.taken = true;
  if (f.missing || f.failed) {
    error.message = f.missing ? "the file is missing" : f.error;
    throw TableLoadError(std::move(error));
  }
  Taken taken;
  taken.json = std::move(f.json);
  taken.plain = f.plain;
  taken.document = std::move(f.document);
  taken.parseError = f.parseError;
  taken.root = f.root;
  return taken;
}

}  // namespace cfg
