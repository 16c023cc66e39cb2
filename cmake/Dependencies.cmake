# Every library comes from Debian's packages (see tools/setup.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(CURL REQUIRED)
find_package(spdlog REQUIRED)
find_package(fmt REQUIRED)
find_package(GTest REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(HIREDIS REQUIRED IMPORTED_TARGET hiredis)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SDL2_EXTRA REQUIRED IMPORTED_TARGET SDL2_ttf SDL2_image SDL2_mixer)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
find_library(RECAST_LIBRARY Recast REQUIRED)
find_library(DETOUR_LIBRARY Detour REQUIRED)
find_library(DETOUR_CROWD_LIBRARY DetourCrowd REQUIRED)
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)

# What only the platform layer (and the room server) may see.
add_library(ruckus_platform_deps INTERFACE)
target_include_directories(ruckus_platform_deps INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(ruckus_platform_deps INTERFACE
    SQLite::SQLite3 CURL::libcurl spdlog::spdlog fmt::fmt Threads::Threads
    PkgConfig::ENET PkgConfig::BULLET PkgConfig::SDL2_EXTRA PkgConfig::GLES SDL2::SDL2
    ${RECAST_LIBRARY} ${DETOUR_LIBRARY} ${DETOUR_CROWD_LIBRARY})
