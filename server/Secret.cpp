#include "server/Secret.h"

#include <openssl/crypto.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

namespace scores {
namespace {

constexpr const char* SECRET_VARIABLE = "KELKKA_SCORES_SECRET";

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read the secret file " + path);
    struct stat info {};
    if (stat(path.c_str(), &info) == 0 && (info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        std::cerr << "kelkka-scores: warning: the secret file " << path
                  << " is readable by other users (chmod 600 it)\n";
    }
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}

}  // namespace

std::string LoadSecret(const ServerConfig& config) {
    std::string secret;
    if (!config.secretFile.empty()) {
        secret = ReadFile(config.secretFile);
    } else if (const char* value = std::getenv(SECRET_VARIABLE)) {
        secret = value;
        // Child processes and /proc/self/environ readers need not see it.
        unsetenv(SECRET_VARIABLE);
    } else {
        throw std::runtime_error("no hash secret: give --secret-file FILE or set " +
                                 std::string(SECRET_VARIABLE));
    }
    while (!secret.empty() && (secret.back() == '\n' || secret.back() == '\r')) {
        secret.pop_back();
    }
    if (secret.empty()) throw std::runtime_error("the hash secret is empty");
    return secret;
}

bool HashMatches(std::string_view expected, std::string_view given) {
    return expected.size() == given.size() &&
           CRYPTO_memcmp(expected.data(), given.data(), expected.size()) == 0;
}

}  // namespace scores
