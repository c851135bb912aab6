-- Protection of personal values on PostgreSQL: the twin of platform/db/PersonalData.cpp.
-- The connection puts encKey || macKey (hex) into the session setting insa.pdkey when it opens;
-- pgcrypto lives in schema public, which every connection has on its search path.

-- encKey || macKey of this session; raises ORA-20950 when the connection has no key.
CREATE OR REPLACE FUNCTION insa_pd_key() RETURNS bytea
LANGUAGE plpgsql STABLE AS $$
DECLARE
  k text := current_setting('insa.pdkey', true);
BEGIN
  IF k IS NULL OR length(k) <> 128 THEN
    RAISE EXCEPTION 'ORA-20950: personal data cannot be protected or read: no key file is configured for this connection';
  END IF;
  RETURN decode(k, 'hex');
END
$$;

CREATE OR REPLACE FUNCTION insa_pd_protect(v text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
  k bytea;
  plain bytea;
  iv bytea;
  pad int;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  k := insa_pd_key();
  plain := convert_to(v, 'UTF8');
  iv := substring(hmac(plain, substring(k FROM 33 FOR 32), 'sha256') FROM 1 FOR 16);
  pad := 16 - length(plain) % 16;
  plain := plain || decode(repeat(lpad(to_hex(pad), 2, '0'), pad), 'hex');
  RETURN 'P1$' || replace(encode(iv || encrypt_iv(plain, substring(k FROM 1 FOR 32), iv, 'aes-cbc/pad:none'), 'base64'), E'\n', '');
END
$$;

-- The readable value; a stored text that fails authentication reads as NULL, raises a warning
-- (without the value) and counts in the session setting insa.pdfail.
CREATE OR REPLACE FUNCTION insa_pd_reveal(s text) RETURNS text
LANGUAGE plpgsql VOLATILE AS $$
DECLARE
  k bytea;
  raw bytea;
  iv bytea;
  plain bytea;
  pad int;
BEGIN
  IF s IS NULL THEN
    RETURN NULL;
  END IF;
  k := insa_pd_key();
  IF left(s, 3) = 'P1$' AND substr(s, 4) ~ '^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$' THEN
    raw := decode(substr(s, 4), 'base64');
    IF length(raw) >= 32 AND length(raw) % 16 = 0 THEN
      iv := substring(raw FROM 1 FOR 16);
      plain := decrypt_iv(substring(raw FROM 17), substring(k FROM 1 FOR 32), iv, 'aes-cbc/pad:none');
      pad := get_byte(plain, length(plain) - 1);
      IF pad BETWEEN 1 AND 16 THEN
        plain := substring(plain FROM 1 FOR length(plain) - pad);
        IF substring(hmac(plain, substring(k FROM 33 FOR 32), 'sha256') FROM 1 FOR 16) = iv THEN
          RETURN convert_from(plain, 'UTF8');
        END IF;
      END IF;
    END IF;
  END IF;
  PERFORM set_config('insa.pdfail', (COALESCE(NULLIF(current_setting('insa.pdfail', true), ''), '0')::bigint + 1)::text, false);
  RAISE WARNING 'ORA-20952: a protected personal value failed authentication and reads as empty';
  RETURN NULL;
END
$$;

-- Resident numbers, telephone numbers, e-mail addresses.
CREATE OR REPLACE FUNCTION fn_za010ms_03(v text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT insa_pd_protect(v) $$;

-- Address lines.
CREATE OR REPLACE FUNCTION fn_za010ms_10(v text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT insa_pd_protect(v) $$;

-- Every read of a protected column.
CREATE OR REPLACE FUNCTION fn_za010ms_04(s text) RETURNS text
LANGUAGE sql VOLATILE AS $$ SELECT insa_pd_reveal(s) $$;
