-- The database decides who sees what on a shared server. When ZZ_DB_ROLES has its row, each
-- user of ZA010MS signs in with a login role of his own (ROLE_PREFIX || EMP_NO), and group roles
-- follow the program's rights:
--   <prefix>grp_everyone    every user: the program's tables, his own rows of the pay tables
--   <prefix>grp_hr          the right over all departments (QA010MS.EMP_AFF_YN) or ZA010MS.ADMIN_YN:
--   <prefix>grp_pay         personal values in full and everyone's pay, settlement, labourer and
--   <prefix>grp_settlement  facilities administration
--   <prefix>grp_labour
--   <prefix>grp_facilities
-- Nothing here acts while ZZ_DB_ROLES is empty: the database then behaves as before.

-- The prefix of the user roles, NULL while the database has no user roles.
CREATE OR REPLACE FUNCTION insa_role_prefix() RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  p text;
BEGIN
  IF to_regclass('zz_db_roles') IS NULL THEN
    RETURN NULL;
  END IF;
  SELECT ROLE_PREFIX INTO p FROM ZZ_DB_ROLES WHERE ID = 1;
  RETURN p;
END
$$;

-- The employee number of the signed-in user's role, NULL for any other role (the installation's
-- own, or every role while the database has no user roles).
CREATE OR REPLACE FUNCTION insa_session_emp_no() RETURNS text
LANGUAGE plpgsql STABLE SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
  rest text;
BEGIN
  IF p IS NULL OR left(session_user, length(p)) <> p THEN
    RETURN NULL;
  END IF;
  rest := substr(session_user, length(p) + 1);
  IF rest !~ '^[A-Za-z0-9]+$' THEN
    RETURN NULL;
  END IF;
  RETURN rest;
END
$$;

-- The name of a group role.
CREATE OR REPLACE FUNCTION insa_group_role(g text) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT insa_role_prefix() || 'grp_' || g $$;

-- The groups that keep a table of personal rows: they read and write every row of it.
-- - Tables with an EMP_NO column: pay bases, salary steps, pay exceptions, credit union, pay
--   results and their lines, ledgers (pay); the settlements and year-end tables (pay and
--   settlement); congratulatory payments (pay and facilities). Every other user reads his own
--   rows of them.
-- - Tables of the labourers' and part-timers' pay: wage rows, monthly results, adjustments,
--   allowances, back deductions, holiday amounts, leaving settlements, labour cost, insurance
--   notices, non-taxable amounts (QG06…, QG12…, QG13…, QG18…–QG21…) and the part-time staff,
--   contracts, days and settlements (QK0…): the labour and pay groups; the salon deductions
--   (QG124…) also the facilities group, whose salon screen transfers them. The settlement's
--   other-income earners (QE03…, other persons' income) the pay and settlement groups. These rows
--   are no user's own: nobody else reads them.
-- NULL for every other table. New tables of these families fall under the rule by their names.
CREATE OR REPLACE FUNCTION insa_table_keepers(t text, has_emp boolean) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN has_emp AND lower(t) ~ '^qd(04|05|07|08|1[0-9]|3[0-9])' THEN ARRAY['pay']
    WHEN has_emp AND lower(t) ~ '^qe[0-9]' THEN ARRAY['pay', 'settlement']
    WHEN has_emp AND lower(t) ~ '^qc04' THEN ARRAY['pay', 'facilities']
    WHEN has_emp THEN NULL
    WHEN lower(t) ~ '^qg124' THEN ARRAY['labour', 'pay', 'facilities']
    WHEN lower(t) ~ '^(qg(06|1[2389]|2[01])[0-9]|qk0)' THEN ARRAY['labour', 'pay']
    WHEN lower(t) ~ '^qe03' THEN ARRAY['pay', 'settlement']
  END
$$;

-- The groups that read every row of a kept table without keeping it: the HR group reads the
-- labourers' and part-timers' pay, which its screens (gated to the right over all departments)
-- list, file and send.
CREATE OR REPLACE FUNCTION insa_table_readers(t text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE WHEN lower(t) ~ '^(qg(06|1[2389]|2[01])[0-9]|qk0)' THEN ARRAY['hr'] END
$$;

-- The columns of a kept table that every user reads: of the labourers' wage rows (QG06…) and the
-- part-time staff, contracts and work days (QK01…, QK02…) everything but the pay, the bank account
-- and the insurance grades, since the attendance, overtime and messaging screens of other users
-- place a labourer or part-timer in his department and contract period by them (the work days'
-- hours are no more private than the labourers' attendance).
CREATE OR REPLACE FUNCTION insa_open_column(t text, col text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$
  SELECT lower(t) ~ '^(qg06|qk0[12])' AND lower(col) !~ '(cost|pay|amou|amt|bank|grad|tayn)'
$$;

-- The groups that write a rate or figure table, which every user reads: payroll's insurance
-- periods and grade bands (QH01…); the tax tables and the yearly statutory figures, which the
-- settlement uses too (QH02…); payroll's salary table, items, runs and credit-union rates (QD…
-- without an EMP_NO column); the settlement's periods and banks (QE… without one); the
-- congratulatory payment rules and facility allowances (QC03…, QI300…) of facilities, and the
-- congratulatory fund's monthly totals (QC05…), which facilities and the pay run write. NULL for a
-- table every user writes.
CREATE OR REPLACE FUNCTION insa_rate_keepers(t text) RETURNS text[]
LANGUAGE sql IMMUTABLE AS $$
  SELECT CASE
    WHEN lower(t) ~ '^qh01' THEN ARRAY['pay']
    WHEN lower(t) ~ '^qh' THEN ARRAY['pay', 'settlement']
    WHEN lower(t) ~ '^qd' THEN ARRAY['pay']
    WHEN lower(t) ~ '^qe' THEN ARRAY['settlement']
    WHEN lower(t) ~ '^qc05' THEN ARRAY['pay', 'facilities']
    WHEN lower(t) ~ '^(qc03|qi300)' THEN ARRAY['facilities']
  END
$$;

-- The group roles of a list of groups, quoted for a statement.
CREATE OR REPLACE FUNCTION insa_group_roles(gs text[]) RETURNS text
LANGUAGE sql STABLE AS $$ SELECT string_agg(quote_ident(insa_group_role(g)), ', ') FROM unnest(gs) g $$;

DROP FUNCTION IF EXISTS insa_table_group(text);

-- Pay and year-end tables whose own rows a user writes himself (his signature, his year-end
-- deduction entries); of the pay base only the pay password and the audit columns.
CREATE OR REPLACE FUNCTION insa_table_self_writes(t text) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT lower(t) ~ '^(qd180ms|qe02[0-9a-z]*)$' $$;

-- Brings one user's login role in line with ZA010MS and QA010MS: created (without a password: the
-- administration gives the first one) when missing, able to sign in while USE_YN is 'Y', in the
-- groups of his rights. A user removed from ZA010MS keeps his role, unable to sign in.
CREATE OR REPLACE FUNCTION insa_sync_user_role(emp text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
  r text;
  in_use text;
  admin text;
  found_user boolean;
  hr boolean;
  g text;
  member boolean;
BEGIN
  IF p IS NULL OR emp IS NULL OR emp !~ '^[A-Za-z0-9]+$' THEN
    RETURN;
  END IF;
  r := p || emp;
  SELECT USE_YN, ADMIN_YN INTO in_use, admin FROM ZA010MS WHERE EMP_NO = emp;
  found_user := FOUND;
  IF NOT found_user THEN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
      EXECUTE format('ALTER ROLE %I NOLOGIN', r);
    END IF;
    RETURN;
  END IF;
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r) THEN
    EXECUTE format('CREATE ROLE %I NOLOGIN', r);
  END IF;
  EXECUTE format('ALTER ROLE %I %s', r, CASE WHEN in_use = 'Y' THEN 'LOGIN' ELSE 'NOLOGIN' END);
  hr := admin = 'Y'
    OR EXISTS (SELECT 1 FROM QA010MS WHERE EMP_NO = emp AND EMP_AFF_YN = 'Y' AND EMP_RET_DATE IS NULL);
  FOREACH g IN ARRAY ARRAY['everyone', 'hr', 'pay', 'settlement', 'labour', 'facilities'] LOOP
    member := EXISTS (SELECT 1 FROM pg_auth_members m
                       WHERE m.roleid = (SELECT oid FROM pg_roles WHERE rolname = insa_group_role(g))
                         AND m.member = (SELECT oid FROM pg_roles WHERE rolname = r));
    IF (g = 'everyone' OR hr) AND NOT member THEN
      EXECUTE format('GRANT %I TO %I', insa_group_role(g), r);
    ELSIF NOT (g = 'everyone' OR hr) AND member THEN
      EXECUTE format('REVOKE %I FROM %I', insa_group_role(g), r);
    END IF;
  END LOOP;
END
$$;

-- The user administration (ZA010MS: a new user gets his role, a changed number renames it,
-- USE_YN and ADMIN_YN follow) and the personnel master (QA010MS: the right over all departments
-- and retirement change a user's groups).
CREATE OR REPLACE FUNCTION insa_user_role_trigger() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
BEGIN
  IF p IS NULL THEN
    RETURN NULL;
  END IF;
  IF TG_TABLE_NAME = 'za010ms' AND TG_OP = 'UPDATE' AND OLD.EMP_NO <> NEW.EMP_NO
     AND NEW.EMP_NO ~ '^[A-Za-z0-9]+$'
     AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || OLD.EMP_NO)
     AND NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || NEW.EMP_NO) THEN
    EXECUTE format('ALTER ROLE %I RENAME TO %I', p || OLD.EMP_NO, p || NEW.EMP_NO);
  END IF;
  IF TG_OP = 'DELETE' OR (TG_OP = 'UPDATE' AND OLD.EMP_NO <> NEW.EMP_NO) THEN
    PERFORM insa_sync_user_role(OLD.EMP_NO);
  END IF;
  IF TG_OP IN ('INSERT', 'UPDATE')
     AND (TG_TABLE_NAME = 'za010ms' OR EXISTS (SELECT 1 FROM ZA010MS WHERE EMP_NO = NEW.EMP_NO)) THEN
    PERFORM insa_sync_user_role(NEW.EMP_NO);
  END IF;
  RETURN NULL;
END
$$;

-- A user changes his own password, and only his own: the server's SCRAM verifier of the new
-- password (made on the workstation, so that the password itself never reaches the server).
CREATE OR REPLACE FUNCTION insa_change_password(verifier text) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_session_emp_no() IS NULL THEN
    RAISE EXCEPTION 'ORA-20960: only a user of the program changes his own password here';
  END IF;
  IF verifier IS NULL OR verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    RAISE EXCEPTION 'ORA-20961: the new password is not a SCRAM-SHA-256 verifier';
  END IF;
  EXECUTE format('ALTER ROLE %I PASSWORD %L', session_user, verifier);
END
$$;

-- The administration sets a user's password (his first one, or after he forgot it); not granted
-- to the users of the program.
CREATE OR REPLACE FUNCTION insa_set_user_password(emp text, verifier text) RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
BEGIN
  IF insa_role_prefix() IS NULL OR emp !~ '^[A-Za-z0-9]+$'
     OR NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = insa_role_prefix() || emp) THEN
    RAISE EXCEPTION 'ORA-20962: employee % has no database role', emp;
  END IF;
  IF verifier IS NULL OR verifier !~ '^SCRAM-SHA-256\$[0-9]+:[A-Za-z0-9+/=]+\$[A-Za-z0-9+/=]+:[A-Za-z0-9+/=]+$' THEN
    RAISE EXCEPTION 'ORA-20961: the new password is not a SCRAM-SHA-256 verifier';
  END IF;
  EXECUTE format('ALTER ROLE %I PASSWORD %L', insa_role_prefix() || emp, verifier);
END
$$;

-- The grants and row rules of this schema, applied after every migration (so that they cover
-- every table, those added later included) and when user roles are switched on. Idempotent.
CREATE OR REPLACE FUNCTION insa_apply_grants() RETURNS void
LANGUAGE plpgsql SET search_path FROM CURRENT AS $$
DECLARE
  p text := insa_role_prefix();
  s text := current_schema();
  everyone text;
  g text;
  all_groups text[] := ARRAY['everyone', 'hr', 'pay', 'settlement', 'labour', 'facilities'];
  t record;
  keepers text[];
  writers text[];
  visible text;
BEGIN
  IF p IS NULL THEN
    RETURN;
  END IF;
  FOREACH g IN ARRAY all_groups LOOP
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = p || 'grp_' || g) THEN
      BEGIN
        EXECUTE format('CREATE ROLE %I NOLOGIN', p || 'grp_' || g);
      EXCEPTION WHEN duplicate_object OR unique_violation THEN
        NULL; -- made by another migration at the same moment
      END;
    END IF;
  END LOOP;
  everyone := p || 'grp_everyone';
  -- Every user role of every database of the server is a member of insa_users, so that the
  -- server's authentication settings can name them all (pg_hba.conf: +insa_users).
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'insa_users') THEN
    BEGIN
      CREATE ROLE insa_users NOLOGIN;
    EXCEPTION WHEN duplicate_object OR unique_violation THEN
      NULL;
    END;
  END IF;
  IF NOT pg_has_role(everyone, 'insa_users', 'MEMBER') THEN
    EXECUTE format('GRANT insa_users TO %I', everyone);
  END IF;
  EXECUTE format('GRANT USAGE ON SCHEMA %I TO %I', s, everyone);
  EXECUTE format('GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA %I TO %I', s, everyone);

  FOR t IN
    SELECT c.oid, c.relname AS name, c.relkind AS kind, c.relrowsecurity AS rls,
           EXISTS (SELECT 1 FROM pg_attribute a
                    WHERE a.attrelid = c.oid AND a.attname = 'emp_no' AND NOT a.attisdropped) AS has_emp
      FROM pg_class c
     WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relkind IN ('r', 'p', 'v', 'f')
  LOOP
    -- Every run starts from nothing, so that a table whose rule changed keeps no earlier grant.
    EXECUTE format('REVOKE ALL ON %I.%I FROM PUBLIC, %s', s, t.name, insa_group_roles(all_groups));
    IF t.name = 'zz_pd_key' THEN
      CONTINUE;
    END IF;
    IF t.name IN ('zz_db_roles', 'zz_schema_version') THEN
      EXECUTE format('GRANT SELECT ON %I.%I TO %I', s, t.name, everyone);
      CONTINUE;
    END IF;
    -- A view reads with the rights of its reader, so that it passes no row rule by.
    IF t.kind = 'v' THEN
      EXECUTE format('ALTER VIEW %I.%I SET (security_invoker = true)', s, t.name);
    END IF;
    keepers := CASE WHEN t.kind IN ('r', 'p') THEN insa_table_keepers(t.name, t.has_emp) END;
    IF t.rls AND (keepers IS NULL OR NOT t.has_emp) THEN
      EXECUTE format('DROP POLICY IF EXISTS insa_group ON %I.%I', s, t.name);
      EXECUTE format('DROP POLICY IF EXISTS insa_own ON %I.%I', s, t.name);
      EXECUTE format('ALTER TABLE %I.%I DISABLE ROW LEVEL SECURITY', s, t.name);
    END IF;
    IF keepers IS NULL THEN
      writers := CASE WHEN t.kind IN ('r', 'p') AND NOT t.has_emp THEN insa_rate_keepers(t.name) END;
      IF writers IS NULL THEN
        EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %I.%I TO %I', s, t.name, everyone);
      ELSE
        EXECUTE format('GRANT SELECT ON %I.%I TO %I', s, t.name, everyone);
        EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %I.%I TO %s', s, t.name, insa_group_roles(writers));
      END IF;
      CONTINUE;
    END IF;
    EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %I.%I TO %s', s, t.name, insa_group_roles(keepers));
    IF NOT t.has_emp THEN
      -- Rows of labourers, part-timers or outside earners: their readers, and everyone the open
      -- columns.
      IF insa_table_readers(t.name) IS NOT NULL THEN
        EXECUTE format('GRANT SELECT ON %I.%I TO %s', s, t.name, insa_group_roles(insa_table_readers(t.name)));
      END IF;
      SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO visible
        FROM pg_attribute a
       WHERE a.attrelid = t.oid AND a.attnum > 0 AND NOT a.attisdropped
         AND insa_open_column(t.name, a.attname);
      IF visible IS NOT NULL THEN
        EXECUTE format('GRANT SELECT (%s) ON %I.%I TO %I', visible, s, t.name, everyone);
      END IF;
      CONTINUE;
    END IF;
    EXECUTE format('GRANT SELECT ON %I.%I TO %I', s, t.name, everyone);
    IF insa_table_self_writes(t.name) THEN
      EXECUTE format('GRANT INSERT, UPDATE, DELETE ON %I.%I TO %I', s, t.name, everyone);
    END IF;
    EXECUTE format('ALTER TABLE %I.%I ENABLE ROW LEVEL SECURITY', s, t.name);
    EXECUTE format('DROP POLICY IF EXISTS insa_group ON %I.%I', s, t.name);
    EXECUTE format('CREATE POLICY insa_group ON %I.%I TO %s USING (true) WITH CHECK (true)', s, t.name,
                   insa_group_roles(keepers));
    EXECUTE format('DROP POLICY IF EXISTS insa_own ON %I.%I', s, t.name);
    EXECUTE format('CREATE POLICY insa_own ON %I.%I TO %I USING (EMP_NO = (SELECT insa_session_emp_no()))'
                   ' WITH CHECK (EMP_NO = (SELECT insa_session_emp_no()))', s, t.name, everyone);
  END LOOP;

  -- Password hashes stay unreadable: every other column of their tables is granted instead.
  FOR t IN
    SELECT c.relname AS name FROM pg_class c
     WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relkind = 'r'
       AND EXISTS (SELECT 1 FROM pg_attribute a WHERE a.attrelid = c.oid AND NOT a.attisdropped
                      AND a.attname IN ('password_hash', 'password_code'))
  LOOP
    SELECT string_agg(quote_ident(a.attname), ', ' ORDER BY a.attnum) INTO visible
      FROM pg_attribute a, pg_class c
     WHERE c.relnamespace = quote_ident(s)::regnamespace AND c.relname = t.name AND a.attrelid = c.oid
       AND a.attnum > 0 AND NOT a.attisdropped AND a.attname NOT IN ('password_hash', 'password_code');
    EXECUTE format('REVOKE SELECT ON %I.%I FROM %I', s, t.name, everyone);
    EXECUTE format('GRANT SELECT (%s) ON %I.%I TO %I', visible, s, t.name, everyone);
  END LOOP;
  -- The pay base: a user writes his own pay password only.
  IF to_regclass(format('%I.qd040ms', s)) IS NOT NULL THEN
    EXECUTE format('GRANT UPDATE (PAY_PW, U_EMP_NO, U_DATE, U_IP) ON %I.qd040ms TO %I', s, everyone);
  END IF;

  -- The key and the inner personal-data and role functions are the owner's alone.
  EXECUTE format('REVOKE ALL ON FUNCTION %I.insa_pd_key(), %I.insa_pd_protect(text), %I.insa_pd_reveal(text),'
                 ' %I.insa_set_user_password(text, text), %I.insa_sync_user_role(text), %I.insa_apply_grants()'
                 ' FROM PUBLIC', s, s, s, s, s, s);

  -- The users' roles follow the user administration and the rights.
  IF to_regclass(format('%I.za010ms', s)) IS NOT NULL THEN
    EXECUTE format('DROP TRIGGER IF EXISTS insa_role ON %I.za010ms', s);
    EXECUTE format('CREATE TRIGGER insa_role AFTER INSERT OR UPDATE OR DELETE ON %I.za010ms'
                   ' FOR EACH ROW EXECUTE FUNCTION %I.insa_user_role_trigger()', s, s);
  END IF;
  IF to_regclass(format('%I.qa010ms', s)) IS NOT NULL THEN
    EXECUTE format('DROP TRIGGER IF EXISTS insa_role ON %I.qa010ms', s);
    EXECUTE format('CREATE TRIGGER insa_role AFTER INSERT OR UPDATE OF EMP_AFF_YN, EMP_RET_DATE ON %I.qa010ms'
                   ' FOR EACH ROW EXECUTE FUNCTION %I.insa_user_role_trigger()', s, s);
  END IF;
END
$$;
