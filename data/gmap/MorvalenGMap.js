// Morvalen's map page: a click on the map offers one line for the place editor's map dialog,
// address|country|country code|latitude|longitude, with the coordinates in decimal degrees
// ("." as decimal point, north and east positive). Address and country come from OpenStreetMap's
// Nominatim; without it the line still holds the clicked coordinates.
//
// Query parameters for tests only: tiles=<tile URL template>, geocoder=<reverse URL>,
// klick=<lat>,<lon> (clicks there once the page has loaded).
(function () {
  'use strict';
  var T = window.MORVALEN_TEXTE;
  var param = new URLSearchParams(window.location.search);
  var kachelUrl = param.get('tiles') || 'https://tile.openstreetmap.org/{z}/{x}/{y}.png';
  var geocoderUrl = param.get('geocoder') || 'https://nominatim.openstreetmap.org/reverse';

  var zeile = document.getElementById('zeile');
  var hinweis = document.getElementById('hinweis');
  var knopf = document.getElementById('kopieren');
  var kartenFehler = false;

  function melde() {
    var t = [];
    if (kartenFehler) t.push(T.ohneKarte);
    if (hinweis.dataset.geocoder === 'fehler') t.push(T.ohneAdresse);
    hinweis.textContent = t.join(' ');
  }

  var karte = L.map('karte', { worldCopyJump: true }).setView([48.2082, 16.3738], 5);
  L.tileLayer(kachelUrl, {
    maxZoom: 19,
    attribution: '&copy; <a href="https://www.openstreetmap.org/copyright">OpenStreetMap</a> ' + T.mitwirkende
  }).on('tileerror', function () {
    kartenFehler = true;
    melde();
  }).addTo(karte);
  var marke = null;

  // A field of the line never holds the dividers of the line itself.
  function sauber(t) {
    return String(t || '').replace(/[|,\r\n]+/g, ' ').replace(/\s+/g, ' ').trim();
  }

  function zeileAus(adresse, lat, lon) {
    var a = adresse || {};
    var strasse = sauber([a.road || a.pedestrian || a.footway || '', a.house_number || ''].join(' '));
    var ort = sauber(a.city || a.town || a.village || a.municipality || a.hamlet || a.suburb || a.county || '');
    // The dialog takes the place name as the text after the first blank of the last part before
    // the first "|": the postal code (without blanks) or "-" stands in front of it. A street
    // goes only in front of a place: alone it would be read as the place.
    var plz = sauber(a.postcode).replace(/ /g, '') || '-';
    var teile = [];
    if (ort) {
      if (strasse) teile.push(strasse);
      teile.push(plz + ' ' + ort);
    }
    return [teile.join(', '), sauber(a.country), sauber(a.country_code).toUpperCase(),
            lat.toFixed(5), lon.toFixed(5)].join('|');
  }

  function zeigeZeile(text) {
    zeile.value = text;
    document.body.dataset.zeile = text;
    zeile.focus();
    zeile.select();
  }

  function klick(latlng) {
    latlng = latlng.wrap();
    var lat = latlng.lat, lon = latlng.lng;
    if (marke) marke.setLatLng(latlng); else marke = L.marker(latlng).addTo(karte);
    zeigeZeile(zeileAus(null, lat, lon));
    var url = geocoderUrl + '?format=jsonv2&addressdetails=1&zoom=18&lat=' + lat.toFixed(6) +
              '&lon=' + lon.toFixed(6) + '&accept-language=' + T.sprache;
    var fertig = function (ok) {
      hinweis.dataset.geocoder = ok ? 'ok' : 'fehler';
      document.body.dataset.status = hinweis.dataset.geocoder;
      melde();
    };
    fetch(url, { headers: { 'Accept': 'application/json' } })
      .then(function (r) { if (!r.ok) throw new Error(r.status); return r.json(); })
      .then(function (j) {
        if (!j || !j.address) throw new Error('no address');
        zeigeZeile(zeileAus(j.address, lat, lon));
        fertig(true);
      })
      .catch(function () { fertig(false); });
  }

  karte.on('click', function (e) { klick(e.latlng); });

  knopf.addEventListener('click', function () {
    zeile.select();
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(zeile.value).catch(function () { document.execCommand('copy'); });
    } else {
      document.execCommand('copy');
    }
  });

  var test = param.get('klick');
  if (test) {
    var p = test.split(',');
    klick(L.latLng(parseFloat(p[0]), parseFloat(p[1])));
  }
})();
