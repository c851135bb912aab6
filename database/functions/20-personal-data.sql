-- Protection of personal values on PostgreSQL: the twin of platform/db/PersonalData.cpp.
-- The key (encKey || macKey, hex) is the server's own in ZZ_PD_KEY, readable only by the owner of
-- these functions; a database without it takes the key a connection with a KeyFile puts into the
-- session setting insa.pdkey when it opens. pgcrypto lives in schema public, which every
-- connection has on its search path. The functions that the program calls run as their owner
-- (security definers with the search path of their creation); the inner ones are not granted
-- to the users of the program.

-- encKey || macKey; raises ORA-20950 when neither the server nor the connection has a key. The
-- server's key comes first, so that a session cannot have values protected under a key of its own.
CREATE OR REPLACE FUNCTION insa_pd_key() RETURNS bytea
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  k text;
BEGIN
  SELECT KEY_HEX INTO k FROM ZZ_PD_KEY WHERE ID = 1;
  IF k IS NULL THEN
    k := current_setting('insa.pdkey', true);
  END IF;
  IF k IS NULL OR length(k) <> 128 THEN
    RAISE EXCEPTION 'ORA-20950: personal data cannot be protected or read: no key file is configured for this connection';
  END IF;
  RETURN decode(k, 'hex');
END
$$;

CREATE OR REPLACE FUNCTION insa_pd_protect(v text) RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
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

-- The key that authenticates the random-IV texts, apart from the one whose HMAC is the
-- deterministic texts' IV.
CREATE OR REPLACE FUNCTION insa_pd_tag_key(k bytea) RETURNS bytea
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT hmac(convert_to('insa personal data tag', 'UTF8'), substring(k FROM 33 FOR 32), 'sha256')
$$;

-- A protected text under a random IV ("P2$" + base64(iv || AES-256-CBC || 12-byte tag): at most 16
-- characters longer than the deterministic text, so that it fits the protected columns), so that
-- the same value never gives the same text twice: what a user's role outside HR writes (see
-- insa_pd_seal).
CREATE OR REPLACE FUNCTION insa_pd_protect_random(v text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
DECLARE
  k bytea;
  plain bytea;
  iv bytea;
  ct bytea;
  pad int;
BEGIN
  IF v IS NULL THEN
    RETURN NULL;
  END IF;
  k := insa_pd_key();
  plain := convert_to(v, 'UTF8');
  iv := gen_random_bytes(16);
  pad := 16 - length(plain) % 16;
  plain := plain || decode(repeat(lpad(to_hex(pad), 2, '0'), pad), 'hex');
  ct := encrypt_iv(plain, substring(k FROM 1 FOR 32), iv, 'aes-cbc/pad:none');
  RETURN 'P2$' || replace(encode(iv || ct || substring(hmac(iv || ct, insa_pd_tag_key(k), 'sha256') FROM 1 FOR 12),
                                 'base64'), E'\n', '');
END
$$;

-- The readable value; a stored text that fails authentication reads as NULL, raises a warning
-- (without the value) and counts in the session setting insa.pdfail.
CREATE OR REPLACE FUNCTION insa_pd_reveal(s text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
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
  -- Under a random IV: the tag over iv || ciphertext first.
  IF left(s, 3) = 'P2$' AND substr(s, 4) ~ '^([A-Za-z0-9+/]{4})*([A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$' THEN
    raw := decode(substr(s, 4), 'base64');
    IF length(raw) >= 44 AND (length(raw) - 12) % 16 = 0
       AND substring(hmac(substring(raw FROM 1 FOR length(raw) - 12), insa_pd_tag_key(k), 'sha256') FROM 1 FOR 12)
           = substring(raw FROM length(raw) - 11) THEN
      iv := substring(raw FROM 1 FOR 16);
      plain := decrypt_iv(substring(raw FROM 17 FOR length(raw) - 28), substring(k FROM 1 FOR 32), iv, 'aes-cbc/pad:none');
      pad := get_byte(plain, length(plain) - 1);
      IF pad BETWEEN 1 AND 16 THEN
        RETURN convert_from(substring(plain FROM 1 FOR length(plain) - pad), 'UTF8');
      END IF;
    END IF;
  END IF;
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

-- The shown form of a personal value for a reader without the right to it: a resident number
-- keeps its birth date and the digit after it ("800101-1******"), anything else its first third.
CREATE OR REPLACE FUNCTION insa_pd_mask(v text) RETURNS text
LANGUAGE sql IMMUTABLE SET search_path FROM CURRENT AS $$
  SELECT CASE
    WHEN v IS NULL THEN NULL
    WHEN v ~ '^[0-9]{6}-?[0-9]{7}$'
      THEN substr(replace(v, '-', ''), 1, 6) || '-' || substr(replace(v, '-', ''), 7, 1) || '******'
    ELSE left(v, (length(v) + 2) / 3) || repeat('*', length(v) - (length(v) + 2) / 3)
  END
$$;

-- Whether this session reads a protected value in full: every session when the database has no
-- user roles and every role that is not a user's (the installation's own); a user's role when it
-- is in the HR group or the value is one of his own employee record.
CREATE OR REPLACE FUNCTION insa_pd_may_reveal(s text) RETURNS boolean
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  me text := insa_session_emp_no();
BEGIN
  IF me IS NULL THEN
    RETURN true;
  END IF;
  IF pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN true;
  END IF;
  RETURN EXISTS (SELECT 1 FROM QA010MS q CROSS JOIN LATERAL json_each_text(to_json(q)) j
                  WHERE q.EMP_NO = me AND j.value = s);
END
$$;

-- The protected text a session writes: under a random IV for a user's role outside the HR group,
-- so that he cannot have a guess protected and compare it with a stored value (the deterministic
-- text is an oracle that recovers a resident number from its masked form in a million tries); the
-- deterministic text, whose equal values pair in look-ups and joins, for the HR group, which reads
-- every value anyway, and for every role that is no user's (the installation's own, a connection
-- with a key file), as on SQLite.
CREATE OR REPLACE FUNCTION insa_pd_seal(v text) RETURNS text
LANGUAGE plpgsql VOLATILE SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RETURN insa_pd_protect_random(v);
  END IF;
  RETURN insa_pd_protect(v);
END
$$;

-- Resident numbers, telephone numbers, e-mail addresses.
CREATE OR REPLACE FUNCTION fn_za010ms_03(v text) RETURNS text
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$ SELECT insa_pd_seal(v) $$;

-- Address lines.
CREATE OR REPLACE FUNCTION fn_za010ms_10(v text) RETURNS text
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$ SELECT insa_pd_seal(v) $$;

-- Whether a stored protected text holds a value: the look-up by a resident or telephone number
-- (INSA_PD_MATCHES(RESI_NO, :pRESI_NO) = 1), which compares the value with the stored text whatever
-- its IV. Since it answers for any guess, a user's role calls it only with the HR group's right
-- (ORA-20953), which reads every value anyway.
CREATE OR REPLACE FUNCTION insa_pd_matches(stored text, v text) RETURNS integer
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF stored IS NULL OR v IS NULL THEN
    RETURN 0;
  END IF;
  IF insa_session_emp_no() IS NOT NULL AND NOT pg_has_role(session_user, insa_group_role('hr'), 'MEMBER') THEN
    RAISE EXCEPTION 'ORA-20953: only the HR department finds a row by a protected personal value';
  END IF;
  IF left(stored, 3) = 'P1$' THEN
    RETURN CASE WHEN stored = insa_pd_protect(v) THEN 1 ELSE 0 END;
  END IF;
  RETURN CASE WHEN insa_pd_reveal(stored) = v THEN 1 ELSE 0 END;
END
$$;

-- Every read of a protected column: the value, or its masked form for a reader without the right.
CREATE OR REPLACE FUNCTION fn_za010ms_04(s text) RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF s IS NULL THEN
    RETURN NULL;
  END IF;
  IF insa_pd_may_reveal(s) THEN
    RETURN insa_pd_reveal(s);
  END IF;
  RETURN insa_pd_mask(insa_pd_reveal(s));
END
$$;
