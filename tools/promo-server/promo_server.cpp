// promo-server: serves a promotion tree (by default assets/promo-sample) over HTTP on the
// loopback interface, so that the game's promotion download can be tried without the
// publisher's servers. Every request is logged with its status.

#include <httplib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Reads the options, checks the folder, mounts it on an HTTP server and binds the port before
// announcing the address. It then listens until the server stops. The exit code is 2 for bad
// arguments and 1 when the folder, the mount, the port or the listening fails.
constexpr int kDefaultPort = 8642;

const char* kUsage =
    "usage: promo-server [--root DIR] [--port N]\n"
    "  --root DIR   the folder to serve (default: the assets' promo-sample folder)\n"
    "  --port N     the port on 127.0.0.1 (default 8642; 0 picks a free one)\n"
    "Serves only on 127.0.0.1. Stop it with Ctrl-C.\n";

struct Options {
  std::filesystem::path root = std::filesystem::path(SB_ASSETS_DIR) / "promo-sample";
  int port = kDefaultPort;
};

bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // An option that comes last has no value, so it falls through to the error branch as
    // incomplete.
    const bool has_value = i + 1 < args.size();
    if (a == "--root" && has_value) {
      o.root = args[++i];
    } else if (a == "--port" && has_value) {
      char* end = nullptr;
      const long port = std::strtol(args[++i].c_str(), &end, 10);
      // strtol stops at the first character that is no digit, so "80x" leaves end on the x and is
      // refused.
      if (!end || *end != '\0' || port < 0 || port > 65535) {
        error = "--port wants a number from 0 to 65535";
        return false;
      }
      o.port = static_cast<int>(port);
    } else {
      error = "unknown or incomplete option: " + a;
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  Options options;
  std::string error;
  if (!parse(args, options, error)) {
    std::cerr << "promo-server: " << error << "\n" << kUsage;
    return 2;
  }
  if (!std::filesystem::is_directory(options.root)) {
    std::cerr << "promo-server: no such folder: " << options.root << "\n";
    return 1;
  }

  httplib::Server server;
  server.set_file_extension_and_mimetype_mapping("html", "text/html; charset=utf-8");
  if (!server.set_mount_point("/", options.root.string())) {
    std::cerr << "promo-server: cannot serve " << options.root << "\n";
    return 1;
  }
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    std::printf("%d %s %s\n", res.status, req.method.c_str(), req.path.c_str());
    // Output to a pipe or a file is buffered, so without the flush the log would lag behind the
    // requests.
    std::fflush(stdout);
  });

  int port = options.port;
  if (port == 0) {
    // The system picks the port here, so the number to print is known only after binding.
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  // Covers both ways of binding, since a failed fixed port was turned into -1 above.
  if (port <= 0) {
    std::cerr << "promo-server: cannot listen on 127.0.0.1:" << options.port << "\n";
    return 1;
  }
  std::printf("promo-server: serving %s at http://127.0.0.1:%d/\n", options.root.c_str(), port);
  std::fflush(stdout);
  // Blocks here while serving; the port is already bound, so the address printed above is the real
  // one.
  return server.listen_after_bind() ? 0 : 1;
}
