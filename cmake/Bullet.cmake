# Bullet comes from Debian's source package, built by scripts/deps/bullet.sh into a prefix in the
# dependency cache outside the clone (scripts/install-deps.sh does it when it is missing). Its
# elementary functions are the engine core's, so its static libraries name blastback_sinf and kin,
# which blastback_core defines: the core comes after them on the link line. A system Bullet
# (libbullet-dev) calls the platform's libm instead and is never used.
if(DEFINED ENV{BLASTBACK_DEPS_CACHE})
  set(_deps_cache "$ENV{BLASTBACK_DEPS_CACHE}")
elseif(DEFINED ENV{XDG_CACHE_HOME})
  set(_deps_cache "$ENV{XDG_CACHE_HOME}/blastback-deps")
else()
  set(_deps_cache "$ENV{HOME}/.cache/blastback-deps")
endif()
set(BLASTBACK_BULLET_PREFIX "${_deps_cache}/native" CACHE PATH
    "Where scripts/deps/bullet.sh installed Bullet with the game's elementary functions")

set(_bullet_missing)
foreach(lib LinearMath BulletCollision BulletDynamics)
  set(_path "${BLASTBACK_BULLET_PREFIX}/lib/lib${lib}.a")
  if(NOT EXISTS "${_path}")
    list(APPEND _bullet_missing "${_path}")
  endif()
endforeach()
set(_bullet_include "${BLASTBACK_BULLET_PREFIX}/include/bullet")
if(NOT EXISTS "${_bullet_include}/btBulletDynamicsCommon.h")
  list(APPEND _bullet_missing "${_bullet_include}/btBulletDynamicsCommon.h")
endif()
if(_bullet_missing)
  list(JOIN _bullet_missing "\n  " _listed)
  message(FATAL_ERROR "Bullet built with the game's elementary functions is missing:\n  ${_listed}\n"
    "Run scripts/install-deps.sh, or scripts/deps/bullet.sh --prefix ${BLASTBACK_BULLET_PREFIX}")
endif()

add_library(blastback::bullet INTERFACE IMPORTED)
foreach(lib LinearMath BulletCollision BulletDynamics)
  add_library(blastback::bullet_${lib} STATIC IMPORTED)
  set_target_properties(blastback::bullet_${lib} PROPERTIES
    IMPORTED_LOCATION "${BLASTBACK_BULLET_PREFIX}/lib/lib${lib}.a")
endforeach()
set_target_properties(blastback::bullet_BulletDynamics PROPERTIES
  INTERFACE_LINK_LIBRARIES blastback::bullet_BulletCollision)
set_target_properties(blastback::bullet_BulletCollision PROPERTIES
  INTERFACE_LINK_LIBRARIES blastback::bullet_LinearMath)
set_target_properties(blastback::bullet_LinearMath PROPERTIES INTERFACE_LINK_LIBRARIES blastback_core)
set_target_properties(blastback::bullet PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${_bullet_include}"
  INTERFACE_LINK_LIBRARIES blastback::bullet_BulletDynamics)
message(STATUS "Bullet with the game's elementary functions: ${BLASTBACK_BULLET_PREFIX}")
