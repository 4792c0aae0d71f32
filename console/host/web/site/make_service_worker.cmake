# Writes the site's service worker (sw.js) once the module is built: the
# files it keeps offline, and the build's version in its cache's name, a
# hash of those files, so that a new build replaces the old cache.
#   cmake -DSITE_DIR=... -DTEMPLATE=.../sw.js.in -P make_service_worker.cmake
file(GLOB names RELATIVE ${SITE_DIR} ${SITE_DIR}/*.html ${SITE_DIR}/*.js ${SITE_DIR}/*.wasm
    ${SITE_DIR}/*.data ${SITE_DIR}/*.webmanifest ${SITE_DIR}/icons/*.png)
list(REMOVE_ITEM names sw.js)
list(SORT names)
set(hashes "")
set(PV_SITE_FILES "\"./\"")
foreach(name ${names})
    file(SHA256 ${SITE_DIR}/${name} hash)
    string(APPEND hashes "${name} ${hash}\n")
    string(APPEND PV_SITE_FILES ", \"${name}\"")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 PV_SITE_VERSION)
configure_file(${TEMPLATE} ${SITE_DIR}/sw.js @ONLY)
